#pragma once

#include "app/Vor.h"

#include <vector>

namespace Vorlane {

class VorEnemy;

/// The rewind with which bullet time's recording opens: those on the field run backwards, then ease into slow motion.
class BulletTimeBack {
public:
    static constexpr float BulletTimeBackDuration = 1;
    static constexpr float BulletTimeBackSpeed = -2;

    BulletTimeBack(std::vector<Flint::Ref<VorEnemy>> enemies, float slowRate)
        : mEnemies(std::move(enemies)), mBulletAtkSpeed(slowRate) {}

    /// True when it is over.
    bool Update(float elapsed);

private:
    std::vector<Flint::Ref<VorEnemy>> mEnemies;
    float mBulletAtkSpeed;
};

} // namespace Vorlane

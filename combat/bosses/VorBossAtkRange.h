#pragma once

#include "app/Vor.h"
#include "engine/scene/SceneObject.h"

namespace Flint {
class ParticleSystem;
}

namespace Vorlane {

class VorBossEnemy;

/// A mark on the floor where a boss is about to hit. Its boss keeps and ticks it; its effect runs once, at the speed
/// that ends it with the shot.
class VorBossAtkRange {
public:
    static constexpr float AttackRadius = 0.7f;

    /// Its place in its volley, from 0, and the size of that volley.
    int AtkOrder;
    int AtkAmount;

    VorBossAtkRange(VorBossEnemy& parent, Flint::Vec3 targetPos, float duration, int atkOrder, int atkAmount);

    void Init(VorBossEnemy& enemy, Flint::Vec3 targetPos, float duration);
    /// Answers the time left, and clears the mark when there is none.
    float Tick(float deltaTime);
    void Clear();

    void UpdatePlayRate() const { SetPause(false); }
    void SetPause(bool pause) const;

    bool IsPlayerHit(float overridedRadius = 0) const;
    Flint::Vec3 TargetPos() const { return mTargetPos; }
    float RemainTime() const { return mRemainTime; }
    float TotalTime() const { return mTotalTime; }

private:
    Flint::Ref<VorBossEnemy> mEnemy;
    Flint::Vec3 mTargetPos;
    Flint::Ref<Flint::ParticleSystem> mParticle;
    float mRemainTime = 0;
    float mTotalTime = 0;
    float mBaseSpeed = 0;
};

} // namespace Vorlane

#include "combat/bullet_time/BulletTimeBack.h"

#include "combat/enemies/VorEnemy.h"
#include "combat/enemies/VorEnemyAnimPos.h"
#include "foundation/KMath.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

bool BulletTimeBack::Update(float elapsed) {
    const float t = KMath::Ratio(elapsed, 0, BulletTimeBackDuration);
    const float rate = KMath::Lerp(BulletTimeBackSpeed, mBulletAtkSpeed, t * t);
    for (Ref<VorEnemy>& enemy : mEnemies) {
        if (!enemy) continue;
        // Run backwards, one who is still coming in would slide out of the picture again.
        const bool spared = enemy->Finished() || enemy->AnimPos().IsEntering();
        enemy->SetTimeRate(spared ? mBulletAtkSpeed : rate);
        if (spared) enemy = nullptr;
    }
    return elapsed >= BulletTimeBackDuration;
}

} // namespace Vorlane

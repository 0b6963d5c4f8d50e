/*
 * Counts down one mark and plays its pooled effect at a matching speed. Init takes the effect and
 * Clear returns it; no destructor does so, hence the owner has to clear a mark before dropping it
 * early.
 */
#include "combat/bosses/VorBossAtkRange.h"

#include "combat/bosses/VorBossEnemy.h"
#include "engine/particles/ParticleSystem.h"
#include "stage/VorObjectPool.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"

using namespace Flint;

namespace Vorlane {

VorBossAtkRange::VorBossAtkRange(VorBossEnemy& parent, Vec3 targetPos, float duration, int atkOrder, int atkAmount)
    : AtkOrder(atkOrder), AtkAmount(atkAmount) {
    Init(parent, targetPos, duration);
}

void VorBossAtkRange::Init(VorBossEnemy& enemy, Vec3 targetPos, float duration) {
    constexpr float ClearOfFloor = 0.02f;
    mEnemy = enemy;
    mTargetPos = targetPos;
    mRemainTime = mTotalTime = duration;

    const Ref<SceneObject> effect =
        Vor::ObjectPool->Acquire(VorObjectPool::Type::Effect_AtkRange, Vor::Stage->Object());
    effect->SetPosition(targetPos + Axis::Up * ClearOfFloor);
    mParticle = effect->Get<ParticleSystem>();
    mParticle->Restart();
    // An effect of 3 seconds on a mark of 1.5 plays at twice its speed.
    mBaseSpeed = mParticle->Duration / duration;
    UpdatePlayRate();
}

float VorBossAtkRange::Tick(float deltaTime) {
    // Expects time already scaled by the boss's rate, as SetPause scales the effect by that same
    // rate.
    mRemainTime -= deltaTime;
    if (mRemainTime <= 0) Clear();
    return mRemainTime;
}

void VorBossAtkRange::Clear() {
    // Emptied first, so that clearing twice returns the effect to the pool only once.
    const Ref<ParticleSystem> particle = std::exchange(mParticle, nullptr);
    if (!particle) return;
    particle->Stop();
    Vor::ObjectPool->Release(particle->Object());
}

void VorBossAtkRange::SetPause(bool pause) const {
    if (mParticle) mParticle->SetPlaybackSpeed(pause ? 0 : mEnemy->TimeRate() * mBaseSpeed);
}

bool VorBossAtkRange::IsPlayerHit(float overridedRadius) const {
    // A radius of zero or less means AttackRadius.
    return glm::distance(Vor::Player->Position(), mTargetPos) < (overridedRadius > 0 ? overridedRadius : AttackRadius);
}

} // namespace Vorlane

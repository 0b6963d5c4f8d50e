/*
 * Turns a boss's attack timer into volleys of floor marks. Each Tick ages the marks, fires and
 * drops those that have run out, and then counts down to the next volley, all in time scaled by
 * TimeRate(). Derived bosses hook in through OnAttackTimeRemain and OnBossFire. A live mark holds
 * a pooled effect, so the list is emptied through ClearAttackRanges.
 */
#include "combat/bosses/VorBossEnemy.h"

#include "combat/enemies/VorEnemyAnimPos.h"
#include "foundation/KExtenstion.h"
#include "stage/VorObjectPool.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/controls/VorDodge.h"
#include "stage/player/VorPlayer.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

void VorBossEnemy::Init(float adjustedAtkSpeed) {
    VorEnemy::Init(adjustedAtkSpeed);
    mAttackSpeed = adjustedAtkSpeed;
    mAttackAmount = 1;
    mPrepareAttackSec = Data()->atkPrepare;
    // Comes after mPrepareAttackSec is set, because it starts the countdown from that value.
    SetAttackRangeEnabled(true);
}

void VorBossEnemy::InitHpGauge() {
    AttachHpGauge(VorObjectPool::Type::UI_HpGauge_Boss);
}

void VorBossEnemy::Tick(float deltaTime) {
    if (Finished()) return;
    const float bossTime = TimeRate() * deltaTime;
    // Before any new volley is added, so fresh marks don't lose time in the frame that places
    // them.
    TickMarks(bossTime);
    if (mAttackEnable) {
        mNextAttackRemain -= bossTime;
        if (mNextAttackRemain < 0) {
            // With 2 seconds of preparation and an attack time of 1.5, volleys come 3.5 seconds
            // apart.
            mNextAttackRemain = mPrepareAttackSec + mAttackSpeed;
            AddAttackRange(mAttackSpeed);
        }
    }
    mTimeToShoot -= bossTime;
    AnimPos().Update(mTimeToShoot);
    UpdateUIPos();
}

void VorBossEnemy::TickMarks(float bossTime) {
    // Backwards, so that erasing a mark doesn't shift those still to be visited.
    for (int i = AttackCount() - 1; i >= 0; --i) {
        const float remain = mAttackList[i].Tick(bossTime);
        OnAttackTimeRemain(remain);
        if (remain > 0) continue;
        // Fires before the erase, since the handler gets a pointer into the list.
        OnBossFire(&mAttackList[i]);
        mAttackList.erase(mAttackList.begin() + i);
    }
}

void VorBossEnemy::AddAttackRange(float atkSpeed) {
    if (Vor::Player->IsDead()) return;
    const int playerLane = Vor::Stage->Dodge().OccupiedSpawnIndex();
    for (int i = 0; i < mAttackAmount; ++i) {
        // Starts at the player's lane and wraps: for 3 lanes, two marks from lane 2 fall on 2 and
        // 0. The amount never exceeds LaneCount, so no lane is marked twice.
        const Vec3 point = VorSceneData::GetSpawnPoint((playerLane + i) % VorDodge::LaneCount);
        mAttackList.emplace_back(*this, point, atkSpeed, i, mAttackAmount);
        if (!Vor::Stage->NotShootable()) Vor::UserGuide->OnBossAttack(*this, point);
    }
}

void VorBossEnemy::ClearAttackRanges() {
    for (VorBossAtkRange& mark : std::exchange(mAttackList, {}))
        mark.Clear();
}

// Disabling stops new volleys only; marks already placed run on and fire.
void VorBossEnemy::SetAttackRangeEnabled(bool enable) {
    mAttackEnable = enable;
    if (enable) mNextAttackRemain = mPrepareAttackSec;
}

void VorBossEnemy::SetAttackModify(float sec, std::string_view subCommand) {
    constexpr float ShortestWarning = 0.1f;
    // The change adds to the current value. The floor matters because a mark divides by this
    // duration.
    mAttackSpeed = std::max(ShortestWarning, mAttackSpeed + sec);
    if (!subCommand.empty()) mAttackAmount = std::clamp(KExtenstion::ToIntSafe(subCommand, 1), 1, VorDodge::LaneCount);
}

void VorBossEnemy::OnBossFire(const VorBossAtkRange* atkRange) {
    PlayMuzzleEffect();
    // Without a mark the shot counts as on target, and the stage decides whether it kills. A mark
    // that misses never reaches the stage.
    const bool killed = (!atkRange || atkRange->IsPlayerHit()) && Vor::Stage->OnEnemyFire(*this);
    if (killed) {
        OnPlayerKill();
        ShowHpGauge(false);
    }
    (killed ? FinishShotSound : ShotSound).PlayAt(Object());
}

void VorBossEnemy::SetTimeRate(float rate) {
    VorEnemy::SetTimeRate(std::max(rate, 0.f));
    // After the base call, as each mark reads the new rate back from TimeRate().
    for (const VorBossAtkRange& mark : mAttackList)
        mark.UpdatePlayRate();
}

void VorBossEnemy::SetPause(bool paused) {
    VorEnemy::SetPause(paused);
    for (const VorBossAtkRange& mark : mAttackList)
        mark.SetPause(paused);
}

void VorBossEnemy::ResetShootTimer(float newAtkSpeed) {
    mNextAttackRemain = mPrepareAttackSec;
    VorEnemy::ResetShootTimer(newAtkSpeed);
}

void VorBossEnemy::OnPlayerRevived() {
    ShowHpGauge(true);
    mNextAttackRemain = mPrepareAttackSec;
}

// RemoveAway only hides the gauge, and Bullet_ReplayLeave does nothing beyond clearing the marks.
void VorBossEnemy::Despawn(DespawnReason reason) {
    ClearAttackRanges();
    if (reason == DespawnReason::RemoveAway) return ShowHpGauge(false);
    if (reason != DespawnReason::Bullet_ReplayLeave) VorEnemy::Despawn(reason);
}

void VorBossEnemy::Release() {
    // Returns the marks' effects to the pool before the boss itself is released.
    ClearAttackRanges();
    VorEnemy::Release();
}

} // namespace Vorlane

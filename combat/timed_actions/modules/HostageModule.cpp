/*
 * Runs a shooting contest on two clocks: the enemy's at EnemySpeed, and the module's own, which
 * decides when he fires. Touches only change the hit points, or the clock when a hostage dies.
 * Update turns them into an outcome, and not before ShotTime, when the player's slow pose is ready
 * to fire. Both outcomes end in Finish, which runs Clear to return the gauge and restore the
 * enemy.
 */
#include "combat/timed_actions/modules/HostageModule.h"

#include "combat/VorCivilian.h"
#include "combat/VorHpGauge.h"
#include "combat/bullet_time/VorBulletTimeCamera.h"
#include "combat/enemies/VorEnemy.h"
#include "combat/timed_actions/modules/HostageAnim.h"
#include "engine/render/Camera.h"
#include "foundation/KRandom.h"
#include "stage/VorObjectPool.h"
#include "stage/VorStage.h"
#include "stage/camera/VorStageCamera.h"
#include "stage/player/VorPlayer.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

using HostageModule = VorHostageAction::HostageModule;

HostageModule::HostageModule(VorTimeActionBase& parent, VorEnemy& enemy, int atk, int enemyHp, float duration,
                             ResultHandler onFinished)
    : ModuleBase(parent, std::move(onFinished)), mEnemy(enemy), mEnemyHp(enemyHp), mAtk(atk), mDuration(duration) {}

void HostageModule::Start() {
    mEnemy->TakeHostage(nullptr);
    mEnemy->ShowHpGauge(false);
    InitHpGuage();
    StartPeeking();
    FilmShotAt(*mEnemy);
    mPlayer->Anim().SetTrailSpeed(SlowTrailSpeed);
}

void HostageModule::InitHpGuage() {
    const Vec2 aboveEnemy{0.75f, 0.85f};
    // The gauge comes from a pool, so ReleaseHpGuage has to hand it back.
    mHpGuage = Vor::ObjectPool->Acquire(VorObjectPool::Type::UI_HpGauge)->Get<VorHpGauge>();
    mStage.Hud().SetUIViewportPos(mHpGuage->Object(), aboveEnemy);
    mHpGuage->SetMaxHp(mEnemyHp, mAtk, mEnemyHp);
}

void HostageModule::ReleaseHpGuage() {
    // Emptying the member first makes a second call harmless: HitHead may already have returned
    // the gauge when Clear runs.
    const Ref<VorHpGauge> gauge = std::exchange(mHpGuage, nullptr);
    if (!gauge) return;
    gauge->Release();
    Vor::ObjectPool->Release(gauge->Object());
}

void HostageModule::StartPeeking() {
    const VorGameData::RushGamePlayDataT& tuning = mParent.GamePlayData();
    const int headCount = KRandom::RandInt(tuning.headMin, tuning.headMax + 1);
    // The duration is converted to the enemy's clock and back. With 4 seconds he shows for 2 of
    // his own; 3 ducks at a headSpeed of 0.1 add 7 moves, 2.7 in all, so mDuration becomes 5.4.
    // The ring must be made after that, to close just as he fires.
    auto peeking =
        std::make_shared<HostageAnim>(mEnemy->AnimPos(), mDuration * EnemySpeed, headCount, tuning.headSpeed);
    mEnemy->SetTimeRate(EnemySpeed);
    mEnemy->ResetShootTimer(peeking->TotalDuration());
    mDuration = peeking->TotalDuration() / EnemySpeed;
    peeking->AimTarget = mHeadRing = AimAtHead(*mEnemy, mDuration, /*outward=*/false);
    mEnemy->AnimPos().SetNextAnimEntry(std::move(peeking));
}

void HostageModule::OnTouchDown(Vec2 screenPos) {
    const Vec2 point = ToViewport(screenPos);
    // At zero hit points the outcome is settled, and further touches must not count.
    if (mEnemyHp == 0 || point.x < SplitLine) return;
    const bool onHead = mAimPanel.CheckTargetHit(point) && mHeadRing->Visibility > HiddenVisibility;
    if (Vor::UserGuide->IsHostageTouch()) {
        // During the lesson only a hit on the head resumes the stage; other touches are swallowed.
        if (!onHead) return;
        Vor::UserGuide->ResumeStage();
    }
    onHead ? HitHead(screenPos) : MissHead(screenPos);
}

void HostageModule::HitHead(Vec2 screenPos) {
    mEnemyHp = std::max(0, mEnemyHp - mAtk);
    mHpGuage->SetHp(mEnemyHp);
    ShakeCamera(/*subCamera=*/true);
    if (mEnemyHp > 0) return mStage.NormalAttack(mEnemy, screenPos, /*skipAnim=*/true, mAtk);

    // The last shot is left to the slow pose.
    ReleaseHpGuage();
    mAimPanel.Clear();
    // Once the picture waits at ShotTime, the next Update performs the rescue. Before that the
    // clock and the pose are hurried there together: from 0.4, the remaining 1.6 seconds pass in
    // 0.2.
    if (mPaused) return;
    mTimeRate = FastForward;
    SetPlayerSpeed(FastForward);
}

void HostageModule::MissHead(Vec2 screenPos) {
    const Ref<VorCivilian> hostage = mEnemy->Hostage();
    const bool onHostage =
        hostage && hostage->CheckTouch(Vor::Camera->SubCamera()->ScreenToRay(screenPos), /*exact=*/true);
    mStage.NormalAttack(onHostage ? hostage : nullptr, screenPos, /*skipAnim=*/true, mAtk);
    // The shot has to be dealt before this test, which asks whether it killed the hostage.
    if (!onHostage || !hostage->IsDead()) return;
    mEnemy->HostageDead();
    // The next tick of the clock then passes the deadline, and Update lets him fire.
    mElapsed = mDuration;
}

void HostageModule::Update(float) {
    // The end of a lesson, or of bullet time, sets every enemy back to full speed.
    mEnemy->SetTimeRate(EnemySpeed);
    constexpr float CameraSettleSeconds = 0.5f;
    if (mElapsed > CameraSettleSeconds && mHeadRing->Panel->Alpha == 1) Vor::UserGuide->GuideHostageEnemy(*mEnemy);
    if (mElapsed <= ShotTime) return;
    // Runs once, on reaching ShotTime: the picture stops while the clock goes on at normal pace
    // towards mDuration.
    if (!std::exchange(mPaused, true)) {
        SetPlayerSpeed(0);
        mTimeRate = 1;
    }
    // Tested before the deadline, so a last hit still wins when both fall in the same frame.
    if (mEnemyHp == 0) return Rescue();
    if (mElapsed <= mDuration) return;

    if (!mEnemy->Finished()) mEnemy->OnFireWithHostage();
    PlayerHit();
    Finish(false);
}

void HostageModule::Rescue() {
    // Comes before Finish, whose Clear releases the hostage without a fade.
    mEnemy->ReleaseHostage(/*fadeOut=*/true);
    ShootHead(*mEnemy, mAtk);
    SetPlayerSpeed(1);
    Finish(true);
}

// Leaves mTimeRate alone, so callers set the module's clock separately.
void HostageModule::SetPlayerSpeed(float rate) const {
    SetCameraSpeed(*mPlayer, MainRig().Lerper(), rate);
}

void HostageModule::Clear() {
    ReleaseHpGuage();
    mAimPanel.Clear();
    mEnemy->ReleaseHostage(/*fadeOut=*/false);
    // The rival lives on, and would go on peeking through the steps that follow.
    mEnemy->AnimPos().SetNextAnimEntry(nullptr);
    mEnemy->SetTimeRate(1);
}

} // namespace Vorlane

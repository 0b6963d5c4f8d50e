/*
 * Runs slow motion as a small state machine: None, Enter, Bullet, Replay and back to None. Update
 * hands each tick to the current step, which starts the next one when its time is up.
 * mBulletElapsed is the clock of the Bullet step; it drives the rewind and the gauge and stamps
 * each record. However it ends, FinishBulletTime does the undoing, so anything that a step changes
 * on the spawner, the stats or the background has to be put back there.
 */
#include "combat/bullet_time/VorBulletTime.h"

#include "app/dev/VorDevSwitches.h"
#include "combat/VorCivilian.h"
#include "combat/bosses/VorBossEnemy.h"
#include "engine/widgets/Tween.h"
#include "engine/widgets/Widget.h"
#include "foundation/KMath.h"
#include "presentation/background/VorBackground.h"
#include "stage/VorStage.h"
#include "stage/VorStageStat.h"
#include "stage/controls/VorDodge.h"
#include "stage/player/VorPlayer.h"
#include "stage/script/VorStagePhase.h"
#include "stage/spawning/VorSpawner.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorHudUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

VorBulletTime::VorBulletTime(VorStage& stage)
    : mStage(stage),
      mBulletData(Vor::GameData->BulletTimeData),
      mGauge(stage.Hud().Object().Find("BulletTime_Icon")),
      mNotice(stage.Hud().Object().Find("BulletTime"), /*bossMode=*/false),
      mBatteryGroup(stage.Hud().Object().Find("Bottom_Info/Bullet Time")),
      mMood(stage),
      mReplay(stage) {
    for (size_t i = 0; i < mUIBatteries.size(); ++i) {
        mUIBatteries[i] = mBatteryGroup->Find(fmt::format("Icon_{0}", i + 1));
        stage.Hud().AddTweener(mUIBatteries[i]->GetAllInChildren<Tween>(Among::All));
    }
    UpdateBatteries();
    // The duel's cut-in comes the moment that the rival appears.
    Widget::Prepare(*stage.Hud().Object().Find("BulletTime_Boss"));
}

// A reference into the player's own stats, so writing to it changes him. The icons do not follow
// by themselves; UpdateBatteries has to be called after a change.
int& VorBulletTime::Charges() const {
    return mStage.Player()->Stat().bulletTimeCount;
}

void VorBulletTime::UpdateBatteries() const {
    for (int i = 0; i < std::ssize(mUIBatteries); ++i)
        mUIBatteries[i]->SetActive(i < Charges());
}

void VorBulletTime::RefillGauge() {
    Charges() = std::max(Charges(), 1);
    UpdateBatteries();
}

void VorBulletTime::OnChangePlayer(VorPlayer& player) {
    mNotice.SetPlayerCharacter(player);
}

void VorBulletTime::SetDisabled(bool disabled) {
    mDisabled = disabled;
    mBatteryGroup->SetActive(!disabled);
}

/// A timed action has the cameras and the enemies to itself.
bool VorBulletTime::MayStart() const {
    return !mDisabled && mStep == BulletStep::None && !mStage.NotShootable() && !mStage.Phase().IsMapChanging() &&
           !mStage.TimeAction();
}

void VorBulletTime::OnTouchHold(VorStageInput::TouchInfo& touch) {
    constexpr int EndlessCharges = 100;
    if (!MayStart()) return;
    if (VorDevSwitches::Ammo) Charges() = EndlessCharges;
    if (Charges() <= 0) return;

    const float held = Time::Now() - touch.DownTime;
    if (held > PressTime) {
        StartBulletTime();
        touch.HoldPlayer = false;
    } else if (held > ShowGaugeTime) {
        mGauge.SetCharging(KMath::Ratio(held, ShowGaugeTime, PressTime));
    }
}

// Checks the charge but not MayStart, which is up to the caller. A charge once spent is not given
// back by FinishBulletTime, even if the cut-in is broken off.
void VorBulletTime::StartBulletTime() {
    if (Charges() <= 0) return;
    Vor::UserGuide->OnSkillShotOrBulletTime();
    --Charges();
    UpdateBatteries();
    mStage.OnBulletStart();
    StartEnterStep();
}

// Records added in one tick share one time; ReplayEditor then relies on the order they were added
// in.
void VorBulletTime::AddBulletAction(BulletAction::Record record) {
    if (IsBulleting()) mReplay.AddAction({mBulletElapsed, std::move(record)});
}

void VorBulletTime::Update(float deltaTime) {
    if (mPaused) return;
    switch (mStep) {
    case BulletStep::None: return;
    case BulletStep::Enter: return UpdateEnterStep(deltaTime);
    case BulletStep::Bullet: return UpdateBulletStep(deltaTime);
    case BulletStep::Replay: return UpdateReplayStep(deltaTime);
    }
}

void VorBulletTime::StartEnterStep() {
    mStep = BulletStep::Enter;
    mEnterStepTime = 0;
    mMood.Announce();
    mNotice.Open();
    mStage.Player()->Anim().Idle();

    VorSpawner& spawner = mStage.Spawner();
    spawner.SetTimeRate(0);
    spawner.FreezeSpawn(true);
    spawner.SetSpawnOverride(mBulletData->spawnInterval, mBulletData->spawnCount, /*noCivilian=*/true);
    mStage.Stat().SetPointBonusRate(mBulletData->pointBonusRate);
    mStage.Stat().SetBulletTimeFreeze(true);
}

void VorBulletTime::UpdateEnterStep(float deltaTime) {
    mEnterStepTime += deltaTime;
    mNotice.Animate(mEnterStepTime / EnterStepDuration);
    if (mEnterStepTime < EnterStepDuration) return;
    mNotice.Close();
    StartBulletStep();
}

void VorBulletTime::StartBulletStep() {
    VorPlayer& player = *mStage.Player();
    // Must come before RecordField, because AddBulletAction drops records outside this step; the
    // clock has to be back at 0 by then too.
    mStep = BulletStep::Bullet;
    mBulletDuration = player.Stat().bulletTimeDuration;
    mBulletElapsed = 0;
    mStartPlayerPos = player.Position();

    // The data holds a percentage: 20 becomes a rate of 0.2.
    const float slowRate = mBulletData->enemyAtkSpeedRate * 0.01f;
    mTimeBack.emplace(mStage.SpawnList().EnemyList().ToVector(), slowRate);
    // mTimeBack sets the rate of the enemies already there, from backwards up to slowRate, so here
    // the spawner does not apply it to them.
    mStage.Spawner().SetTimeRateNoApply(slowRate);
    mStage.Spawner().FreezeSpawn(false);
    mStage.Background().OnBulletTime(mStep);
    mMood.Plunge();

    for (const Ref<VorCivilian>& civilian : mStage.SpawnList().CivilianList())
        civilian->OnSaved();
    RecordField();
    player.Anim().BulletTime(0);
}

// Enters those already on the field as if they had spawned at time 0; without that, the film would
// kill enemies it never showed.
void VorBulletTime::RecordField() {
    for (const Ref<VorEnemy>& enemy : mStage.SpawnList().EnemyList()) {
        AddBulletAction(SpawnBulletAction{enemy->Data(), enemy->SpawnIndex, enemy->Position()});
    }
}

void VorBulletTime::UpdateBulletStep(float deltaTime) {
    mBulletElapsed += deltaTime;
    if (mTimeBack && mTimeBack->Update(mBulletElapsed)) mTimeBack.reset();
    mGauge.SetConsume(mBulletElapsed, mBulletDuration);
    if (mBulletElapsed < mBulletDuration) return;

    mMood.FadeHeartbeat();
    mGauge.SetHide();
    // Without records there is no film to cut: ReplayEditor::Cut needs at least one.
    mReplay.IsEmpty() ? FinishBulletTime() : StartReplayStep();
}

void VorBulletTime::StartReplayStep() {
    mStep = BulletStep::Replay;
    // First, because a dodge only moves while the enemies do.
    mStage.Dodge().MakeDodgeFinish();
    if (const Ref<VorBossEnemy> boss = mStage.SpawnList().BossEnemy()) boss->ClearAttackRanges();

    VorSpawner& spawner = mStage.Spawner();
    spawner.SetTimeRate(0);
    spawner.FreezeSpawn(true);
    // Before the field is hidden, or the finished ones would be shown again with the rest when
    // FinishBulletTime reactivates it.
    spawner.DespawnFinished();
    spawner.SetAllActive(false);
    mStage.Background().OnBulletTime(mStep);
    // Dodge records hold only a destination, so the film has to start from where the player stood
    // when recording began.
    mReplay.PrepareReplay(mStartPlayerPos);
}

void VorBulletTime::UpdateReplayStep(float deltaTime) {
    if (!mReplay.TickReplay(deltaTime)) return;
    for (const Ref<VorEnemy>& enemy : mStage.SpawnList().EnemyList())
        enemy->ResetShootTimer(0);
    FinishBulletTime();
}

void VorBulletTime::OnStageFinished(bool succeeded) {
    if (!succeeded || mStage.Player()->IsDead() || mStep == BulletStep::Enter) return Clear();
    if (!IsBulleting()) return;
    // Shortening the duration to the time already spent makes the next line end the recording at
    // once: won after 3 of 6 seconds, it goes straight to the replay, if anything was recorded.
    mBulletDuration = mBulletElapsed;
    UpdateBulletStep(Time::Delta());
}

void VorBulletTime::Clear() {
    if (mStep != BulletStep::None) FinishBulletTime();
}

void VorBulletTime::FinishBulletTime() {
    VorSpawner& spawner = mStage.Spawner();
    // Only the replay hid the enemies, so only then are they shown again. mStep is None from here
    // on, which is also what the background is told below.
    if (std::exchange(mStep, BulletStep::None) == BulletStep::Replay) spawner.SetAllActive(true);
    mTimeBack.reset();
    spawner.ClearSpawnOverride();
    spawner.SetTimeRate(1, BulletFadeDuration);
    spawner.FreezeSpawn(false);
    mStage.Background().OnBulletTime(mStep);

    mReplay.Clear();
    mMood.Lift(/*closeWaveAfter=*/0);
    if (!mStage.Player()->IsDead()) mStage.Player()->Anim().BulletTime(0);
    mNotice.Close();
    mGauge.SetHide();

    VorStageStat& stat = mStage.Stat();
    stat.SetBulletTimeFreeze(false);
    stat.ClearPointBonusRate();
    stat.ReplayChainKillTick(std::nullopt);
}

} // namespace Vorlane

/*
 * Runs the duel as a ring of steps joined by callbacks. Each start method installs a module, whose
 * result leads, mostly after a pause, to the next start method, and the final blow leads back to
 * the hostage. Before that, both fighters run to their lanes, and the ring begins once both have
 * arrived. No step ends the ring; that takes a call of Finish.
 */
#include "combat/timed_actions/VorGunfuAction.h"

#include "combat/bosses/VorBossAgentEnemy.h"
#include "combat/timed_actions/modules/ConfrontModule.h"
#include "combat/timed_actions/modules/DefenseModule.h"
#include "combat/timed_actions/modules/FinalBlowModule.h"
#include "combat/timed_actions/modules/HostageModule.h"
#include "combat/timed_actions/modules/OffenseModule.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/camera/VorCinema.h"
#include "stage/controls/VorDodge.h"
#include "stage/player/VorPlayer.h"

using namespace Flint;

namespace Vorlane {

VorGunfuAction::VorGunfuAction(VorStage& stage, VorBossAgentEnemy& boss) : VorTimeActionBase(stage), mBossEnemy(boss) {}

void VorGunfuAction::StartGunfuAction(VorBossAgentEnemy& boss) {
    std::make_shared<VorGunfuAction>(*Vor::Stage, boss)->Start();
}

void VorGunfuAction::Start() {
    Install();
    mBossEnemy->ClearAttackRanges();
    mBossEnemy->SetAttackRangeEnabled(false);
    mBossEnemy->ShowHpGauge(false);
    mNotShootable = true;
    // The duel keeps each fighter in his lane. A dodge of the boss fight's, taken by a finger dragged from the hero
    // in a step, would carry him out of it and play over the step's pose, whose flash its shot fires.
    mStage.Dodge().MakeDodgeFinish();
    mStage.Dodge().SetEnabled(false);
    StartDodge(*mStage.Player(), PlayerLane);
    StartDodge(mBossEnemy->PlayerInfo(), VorBossEnemy::BossSpawnIndex);
}

void VorGunfuAction::StartDodge(VorPlayer& fighter, int spawnPointIndex) {
    constexpr float RunSpeed = 8;
    // One who is leaping away, but still near enough to count as there, would go on leaping.
    fighter.CancelDodge();
    fighter.DodgeBySpeed(VorSceneData::GetSpawnPoint(spawnPointIndex), RunSpeed, /*noRotate=*/false,
                         WhileRunning([this] { OnDodgeArrived(); }));
}

void VorGunfuAction::OnDodgeArrived() {
    constexpr int Fighters = 2;
    constexpr float StareSeconds = 0.7f;
    // Both runs report here. The first arrival makes the count 1 and returns; the second goes on.
    if (++mDodgeArrived < Fighters) return;
    // They turn by each other's position, so this has to wait until both stand in their lanes.
    SquareUp();
    Enter(StareSeconds, /*bossNotice=*/true, {}, [this] {
        SetScene(true);
        HostageAction_Start();
    });
}

void VorGunfuAction::SquareUp() const {
    VorPlayer& player = *mStage.Player();
    VorPlayer& rival = mBossEnemy->PlayerInfo();
    player.Anim().BulletTime(0);
    rival.Anim().BulletTime(0);
    player.Anim().RotateToTarget(rival.Position());
    rival.Anim().RotateToTarget(player.Position());
}

// The action outlives its modules' calls, so their result handlers may use `this`.

void VorGunfuAction::HostageAction_Start() {
    constexpr int Blow = 1;
    // Never more than the boss has left: with hostageHit at 5 and 3 hit points left, the step is
    // given 3.
    const int hp = std::min(mBossEnemy->CurrentHp(), GamePlayData().hostageHit);
    // Won or lost, the step leads on to the draw, so its result is dropped.
    SetModule(std::make_shared<VorHostageAction::HostageModule>(
        *this, *mBossEnemy, Blow, hp, GamePlayData().touchHostage, [this](bool) { HostageAction_Result(); }));
}

void VorGunfuAction::HostageAction_Result() {
    SetModule(nullptr);
    Later(BetweenDelaySec, [this] { Confront_Start(); });
}

void VorGunfuAction::Confront_Start() {
    SetModule(std::make_shared<ConfrontModule>(*this, GamePlayData().touchConfront,
                                               [this](bool succeeded) { Confront_Finish(succeeded); }));
}

void VorGunfuAction::Confront_Finish(bool succeeded) {
    SetModule(nullptr);
    // A lost draw goes on after the usual pause; a won one plays the cinema first.
    if (!succeeded) return Later(BetweenDelaySec, [this] { Offense_Start(); });

    mStage.Hud().ShowSplitterBar(false);
    const Action goOn = WhileRunning([this] {
        mStage.Hud().ShowSplitterBar(true);
        Offense_Start();
    });
    // An item with an empty Event takes the duel on; named events are passed over. goOn is copied
    // into the handler, which is still needed after this method has returned.
    mCinema = VorCinema::Play("ETC/Cinema_Bullet", [goOn](const VorCinema::EventItem& item) {
        if (item.Event.empty()) goOn();
    });
}

void VorGunfuAction::Offense_Start() {
    SetModule(std::make_shared<OffenseModule>(*this, GamePlayData().touchOffense, GamePlayData().offenseHit,
                                              [this](bool) { Offense_Finish(); }));
}

void VorGunfuAction::Offense_Finish() {
    // Unlike the two steps before it, this one leaves its module set during the pause;
    // Defense_Start replaces it.
    Later(BetweenDelaySec, [this] { Defense_Start(); });
}

void VorGunfuAction::Defense_Start() {
    SetModule(std::make_shared<DefenseModule>(*this, GamePlayData().touchDefense,
                                              [this](bool evaded) { Defense_Finish(evaded); }));
}

void VorGunfuAction::Defense_Finish(bool lastEvadeSucceeded) {
    // After a successful last evasion the wait is as long as the slow dodge, so that the final
    // blow doesn't cut into it.
    Later(lastEvadeSucceeded ? DefenseModule::SlowDodgeSeconds : BetweenDelaySec, [this] { FinalBlow_Start(); });
}

void VorGunfuAction::FinalBlow_Start() {
    SetModule(
        std::make_shared<FinalBlowModule>(*this, GamePlayData().touchFinalBlow, [this](bool) { FinalBlow_Finish(); }));
}

void VorGunfuAction::FinalBlow_Finish() {
    constexpr float BreatherSeconds = 2;
    SetModule(nullptr);
    // The ring closes here. The next round meets the same boss, whose lower hit points may shorten
    // its hostage step.
    Later(BreatherSeconds, [this] { HostageAction_Start(); });
}

void VorGunfuAction::Finish() {
    // A second call changes nothing, so the rival isn't reset twice.
    if (Finished()) return;
    // First, for it gives the cameras back as they were, split.
    if (mCinema) mCinema->Stop();
    ModuleBase::ResetBody(mBossEnemy->PlayerInfo());
    mBossEnemy->ShowHpGauge(false);
    VorTimeActionBase::Finish();
}

} // namespace Vorlane

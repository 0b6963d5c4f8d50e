/*
 * Runs one stage on the client, from the server's start packet to its return to the lobby.
 * StartStage replaces the stage in Vor::Stage, and Init builds the parts, the background and the
 * UI in that order. OnUpdate waits out a start delay, then steps the parts while the stage is
 * playing. FinishStage hands over to a finish component; from there Revive can put the same stage
 * back into its start delay, or ClearStage takes it down. The flags for pause, guide freeze and
 * finish decide which of these calls have an effect.
 */
#include "stage/VorStage.h"

#include "app/VorString.h"
#include "app/dev/VorDebug.h"
#include "app/model/VorGameDataExtention.h"
#include "app/storage/VorUtil.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "combat/enemies/VorEnemy.h"
#include "combat/timed_actions/VorHostageAction.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "foundation/KDateTime.h"
#include "foundation/KRandom.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "presentation/background/VorBackground.h"
#include "presentation/figure/VorGunMesh.h"
#include "stage/VorObjectPool.h"
#include "stage/VorSceneData.h"
#include "stage/VorStageFinish.h"
#include "stage/VorStageGoal.h"
#include "stage/VorStageStat.h"
#include "stage/VorStageTime.h"
#include "stage/camera/VorStageCamera.h"
#include "stage/controls/VorDodge.h"
#include "stage/controls/VorSkillShot.h"
#include "stage/player/VorPlayer.h"
#include "stage/script/VorStageCommand.h"
#include "stage/script/VorStagePhase.h"
#include "stage/spawning/VorSpawner.h"
#include "ui/VorMainUI.h"
#include "ui/framework/VorUIManager.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorHudUI.h"
#include "ui/play/VorPopupUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

// Constructor and destructor are defined here, where the types behind the unique_ptr members are
// complete.
VorStage::VorStage() = default;
VorStage::~VorStage() = default;

void VorStage::StartStage(const S_StageStart& startPkt) {
    if (Vor::Stage) Vor::Stage->ClearStage();
    VorUtil::CollectGarbage();

    const Vorlane::StageId id = StageId::Unpack(startPkt.RunInfo->StartInfo.StageId);
    // Checked before the object is made, so an unplayable stage leads to the lobby with nothing to
    // take down.
    if (!VorStagePhase::IsPlayable(id)) {
        VorDebug::LogWarn("The datasheet has no script for {0}", id.ToString());
        return Vor::MainUI->StartLobby(/*fromLogo=*/false);
    }
    Vor::Stage = SceneObject::Create("Stage")->Add<VorStage>();
    Vor::Stage->Init(startPkt);
}

void VorStage::Init(const S_StageStart& startPkt) {
    using namespace VorGameDataExtention;
    // Must come before InitBackground, since a background may bring its own layout and this would
    // wipe it out.
    VorSceneData::Reset();
    mRunInfo = *startPkt.RunInfo;
    // A second copy, because ChangePlayerShape writes the new hero into it while mRunInfo keeps
    // the one the run started with.
    mStartInfo = mRunInfo.StartInfo;
    mStageId = StageId::Unpack(mStartInfo.StageId);
    VorDebug::Log("Stage Started : {0}", mStageId.ToString());
    mDifficulty = mStageId.GetDifficulty(*Vor::GameData);
    if (mStageId.Type() == StageType::Mission) mMissionData = GetDailyMissionData(*Vor::GameData, mStageId.Index());
    if (mStageId.Type() == StageType::Rush) mRushData = GetRushStageData(*Vor::GameData, mStageId.Index());
    // InitCoreObjects and InitUI both branch on this, so it has to be settled before them.
    mShootingMode = mMissionData && mMissionData->type == DailyMissionType::Shooting;

    InitCoreObjects(*startPkt.PlayerStat);
    InitBackground();
    InitUI();

    mPlayer->Anim().Intro();
    mShotSound = mPlayer->AttachedGun().GetLeftGun()->ShotSound;
    mSkillShotSound = mPlayer->AttachedGun().GetSkillGun()->ShotSound;
    mMissShotCoverSound = VorAudioAsset::Load("_ETC/Sound_MissShotCover_bypass");
    mStartRemainSec = StartDelaySec;
    PreloadAssets();
    if (mShootingMode) {
        ShowShootingModeIntro();
    } else {
        mHudUI->ShowTurn(1);
    }
}

// The stats are taken by value: lowering the attack for the shooting mode leaves the packet as it
// was.
void VorStage::InitCoreObjects(PlayerStat playerStat) {
    if (mShootingMode) playerStat.atk = 1;
    // Each part may read those that were made before it.
    mHudUI = Vor::UIManager->GetLayer<VorHudUI>();
    mPhase = std::make_unique<VorStagePhase>(*this);
    CreatePlayer(playerStat);
    mSpawnList = std::make_unique<VorSpawnList>(*this);
    mSpawner = std::make_unique<VorSpawner>(*this, mDifficulty);
    mBulletTime = std::make_unique<VorBulletTime>(*this);
    mSkillShot = std::make_unique<VorSkillShot>(*this);
    mDodge = std::make_unique<VorDodge>(*this);
    mTime = std::make_unique<VorStageTime>(*this);
    mStageInput = Object().Add<VorStageInput>(*this);
    mStageStat = std::make_unique<VorStageStat>(*this);
    mStageGoal = std::make_unique<VorStageGoal>(*this);
    mCommand = std::make_unique<VorStageCommand>(*this);
    // Waits until mCommand exists, which knows whether this is a versus fight.
    if (!mShootingMode) mPlayer->SetTouchBox(mCommand->IsVersusMode());
}

// Also makes the replacement hero in the middle of a run. The shape comes from mStartInfo, so that
// has to be up to date, while the gun stays the one chosen at the start.
void VorStage::CreatePlayer(const PlayerStat& stat) {
    mPlayer = VorPlayer::Create(mStartInfo.ShapeId);
    mPlayer->Init(*this, stat, Vor::Account->HaveMuffler());
    mPlayer->EnableRankingCrown();
    mPlayer->AttachedGun().Attach(
        Vor::Account->GetInvenGunData(*Vor::GameData, mStartInfo.GunKey, /*defaultIfNotExist=*/true));
}

void VorStage::InitBackground() {
    mBackground = Object().Add<VorBackground>();
    mBackground->Init(this, mStartInfo.BackgroundId);
    mBackground->Load(0);
    ChangeBgm(mRushData && mRushData->type == RushStageType::Boss ? "Sound_BGM_Boss" : "Sound_BGM_Stage");
}

void VorStage::InitUI() {
    mHudUI->OnStartStage(*this);
    Vor::UserGuide->OnStageStart();
    RestrictAbilities();
    if (mShootingMode) {
        mHudUI->Simplify();
        mStageStat->SetDisableChainKill(true);
    }
    // The counter gets the same length as mStartRemainSec, so the display and the actual delay end
    // together.
    mHudUI->StartCounter(mShootingMode ? "" : OpeningLine(), StartDelaySec);
}

void VorStage::RestrictAbilities() {
    if (mRushData && (mRushData->type == RushStageType::Boss || mRushData->type == RushStageType::Save)) {
        mBulletTime->SetDisabled(true);
    }
    if (!mMissionData) return;
    const bool huntsBoss = mMissionData->goalType == StageGoalType::BossKill;
    mBulletTime->SetDisabled(true);
    // Missions go without bullet time, and without the skill shot too unless the goal is a boss
    // kill, which gets it with unlimited ammo.
    mSkillShot->SetDisabled(!huntsBoss);
    if (huntsBoss) mSkillShot->SetInfinityAmmo(true);
}

std::string VorStage::OpeningLine() const {
    // Only story stages have lines; the others borrow one.
    const bool isStory = mStageId.Type() == StageType::Staging;
    // Picks the row of a random story stage. Its number then stands in for the real one in the
    // lookup below.
    const auto borrowed = isStory ? nullptr : KRandom::SelectAny(Vor::GameData->StageSetData);
    const int stageNumber = borrowed ? borrowed->stageId : mStartInfo.StageId;
    const std::string line = Vor::String->StageDialog(stageNumber, mStartInfo.ShapeId);
    // A shape without a line of its own speaks that of its base shape.
    return line.empty() ? Vor::String->StageDialog(stageNumber, mPlayer->GetBaseShapeId()) : line;
}

void VorStage::PreloadAssets() const {
    mShotSound.Preload();
    mSkillShotSound.Preload();
}

void VorStage::ShowShootingModeIntro() {
    constexpr int PlateKinds = 3;
    constexpr float PlatesUpSeconds = 3.5f, FlightSeconds = 3;

    std::vector<EnemyType> plates(mSpawnList->MaxCount());
    for (EnemyType& type : plates)
        type = EnemyType(KRandom::RandInt(0, PlateKinds));
    mSpawner->SpawnEnemies(plates);
    for (const Ref<VorEnemy>& plate : mSpawnList->EnemyList()) {
        // The plates are just for show during the intro, so they lose their gauges and get one
        // update with no time passing.
        plate->ClearAttachedUI();
        plate->Tick(0);
    }
    // The lambda holds a Ref to the stage, since it runs seconds after this method has returned.
    KExtenstion::DelayedCall(this, PlatesUpSeconds, [self = Ref(this)] {
        for (const Ref<VorEnemy>& plate : self->mSpawnList->EnemyList())
            plate->DeathOnStageClear();
    });

    if (const Ref<Animator> flight = Camera::Main()->Object().Get<Animator>()) {
        flight->SetEnabled(true);
        flight->Stop();
        flight->Play("ShootMode_Intro");
        // The animator is switched off again after its flight, so that it no longer drives the
        // camera during play.
        KExtenstion::DelayedCall(this, FlightSeconds, [flight] { flight->SetEnabled(false); });
    }
}

void VorStage::ChangeBgm(std::string_view assetName) {
    if (mBgm) mBgm->FadeAndStop(1);
    mBgm.emplace(fmt::format("BGM/{}", assetName)).Start();
}

void VorStage::OnUpdate() {
    const float deltaTime = Flint::Time::Delta();
    // CheckStartDelay returns false on the very frame the delay runs out, so play begins in that
    // frame rather than the next.
    if (CheckStartDelay(deltaTime) || !IsPlaying()) return;

    mTime->Update(deltaTime);
    mPhase->Update(deltaTime);
    mSpawner->Update(deltaTime);
    mBulletTime->Update(deltaTime);
    mSkillShot->UpdateUI();
    mStageStat->Update(deltaTime);
    CheckPlayerStun(deltaTime);
    mStageGoal->Update();
    mDodge->Update(deltaTime);
    if (const auto action = TimeAction()) action->Update(deltaTime);

    constexpr int HostagesWithoutEnd = 100;
    // Revive leaves this flag behind. It is acted on here, once the new delay is over, and cleared
    // in the same step so the action restarts once.
    if (std::exchange(mRestartHostageAction, false)) VorHostageAction::StartHostageAction(HostagesWithoutEnd);
}

bool VorStage::CheckStartDelay(float deltaTime) {
    if (!IsStartDelaying()) return false;
    mStartRemainSec -= deltaTime;
    // Reached in the one step that crosses the end of the delay. With 0.01 seconds left and a
    // frame of 0.016, the phase starts and false is returned. A revival sets the delay anew, so
    // StartPhase is called again after it.
    if (!IsStartDelaying()) mPhase->StartPhase();
    return IsStartDelaying();
}

void VorStage::CheckPlayerStun(float deltaTime) {
    if (!IsPlayerStun()) return;
    mStunRemainTime -= deltaTime;
    // True just in the step that ends the stun. A player who died meanwhile keeps the death pose.
    if (!IsPlayerStun() && !mPlayer->IsDead()) mPlayer->Anim().Idle();
}

void VorStage::Pause() {
    // The back button and the app's own pause both end up here, so a second call must not count
    // another pause or open a second dialog.
    if (mFinished || mPaused || mFreezeByGuide) return;
    ++mPlayLog.Paused;
    SetPaused(true);
    mPauseDialog = VorPopupUI::Show(PopupType::PauseDialog);
}

void VorStage::Resume() {
    if (!mPaused) return;
    SetPaused(false);
    // The pause is lifted and the dialog forgotten before it closes, so a close that leads back
    // here returns at once.
    if (const Ref<VorPopupUI> dialog = std::exchange(mPauseDialog, nullptr)) dialog->Close(false);
}

void VorStage::SetPaused(bool paused) {
    mPaused = paused;
    mPlayer->Anim().SetPause(paused);
    mSpawner->SetAllPause(paused);
    mBulletTime->SetPause(paused);
    if (const auto action = TimeAction()) action->SetPaused(paused);
}

void VorStage::OnApplicationPause(bool pause) {
    if (pause) {
        Pause();
        mPauseStartSec = KDateTime::Now();
    } else if (mPauseStartSec > 0) {
        VorDebug::Log("Game inactive for {0} seconds", KDateTime::Now() - mPauseStartSec);
    }
}

void VorStage::OnBackButton() {
    Vor::Assets->UISound1.Play();
    Pause();
}

// Stops enemies and time actions without a dialog and apart from mPaused. Input is cleared on
// freezing and on release, so a touch held across the change isn't carried over.
void VorStage::GuideFreeze(bool freeze) {
    if (!IsPlaying() || mFreezeByGuide == freeze) return;
    mFreezeByGuide = freeze;
    mSpawner->SetTimeRate(freeze ? 0 : 1);
    mSpawner->FreezeSpawn(freeze);
    if (const auto action = TimeAction()) action->SetPaused(freeze);
    mStageInput->ClearStates();
}

void VorStage::FinishStage(bool success) {
    Vor::UserGuide->Dismiss();
    if (const auto action = TimeAction()) action->OnStageFinished(success);
    mFinished = true;
    mStageStat->OnStageFinished();
    // It would spoil the victory pose, or lie in wait for a revival.
    CancelStun();
    // The background lets go of a dead player. Revive gives it the living one back.
    if (mPlayer->IsDead()) mBackground->SetPlayer(nullptr);
    Object().Add<VorStageFinish>()->Init(*this, success, mPlayerKiller);
}

void VorStage::Revive(const std::string& newShapeId, const std::shared_ptr<PlayerStat>& newShapeStat) {
    // Only a revival is used up. Another hero may still carry the rush on, which the server has granted by now: were
    // that refused here, the run would stand still with nobody alive.
    if (mRevived && newShapeId.empty()) return;
    VorDebug::Log("Stage Revived : {0}", mStageId.ToString());
    if (newShapeId.empty()) {
        mRevived = true;
    } else {
        // The old stats are copied because ChangePlayerShape destroys the player that holds them
        // before it makes the new one.
        ChangePlayerShape(newShapeId, newShapeStat ? *newShapeStat : PlayerStat(mPlayer->Stat()));
    }

    mSkillShot->RefillGauge();
    mBulletTime->RefillGauge();
    mBulletTime->OnTouchRelease();
    mHudUI->StartCounter("", StartDelaySec);
    mFinished = mPaused = false;
    mPlayerKiller = nullptr;

    mPlayer->Revive();
    mStageStat->OnRevive();
    Bgm().Start();
    mStageGoal->Revive();
    mBackground->SetPlayer(mPlayer);
    // Play doesn't go on at once: the stage passes through the start delay again, in step with the
    // counter started above.
    mStartRemainSec = StartDelaySec;
    mRestartHostageAction = mCommand->HostageActionEntered();
}

void VorStage::ChangePlayerShape(const std::string& newShapeId, const PlayerStat& newShapeStat) {
    if (!mPlayer) return;
    mPlayer->Destroy();
    // CreatePlayer reads the shape from here, so it is set first. Afterwards the parts that work
    // with the player are given the new one, since the old object is gone.
    mStartInfo.ShapeId = newShapeId;
    CreatePlayer(newShapeStat);
    mDodge->OnChangePlayer(*mPlayer);
    mBackground->SetPlayer(mPlayer);
    mSkillShot->OnChangePlayer(*mPlayer);
    mPlayer->SetTouchBox(mCommand->IsVersusMode());
    mBulletTime->OnChangePlayer(*mPlayer);
}

void VorStage::GotoLobby() {
    ClearStage();
    Vor::MainUI->StartLobby(/*fromLogo=*/false);
}

void VorStage::ClearStage() {
    Vor::UserGuide->Dismiss();
    // A stage that has been cleared or replaced stops here, so a second call does no harm to its
    // successor.
    if (Vor::Stage != this) return;
    if (const auto action = TimeAction()) action->Finish();
    mTimeAction = nullptr;
    mBulletTime->Clear();
    mSpawner->DespawnAll();
    // Effects and NPCs still in use go back to the pool before ClearAllPools empties it further
    // down.
    ReleaseLeftovers();
    std::exchange(mPlayer, nullptr)->Destroy();
    mBackground->Clear();

    // What was cut off half way would otherwise stay over the lobby, or move the next stage's camera.
    Vor::UIManager->Fader().SetAmount(0);
    Vor::Camera->Reset();

    Bgm().Stop();
    mPaused = false;
    mHudUI->OnClearStage();
    // Off at once: a run that is cleared must take no further step, though its object stays to the end of the frame.
    Object().SetActive(false);
    Object().Destroy();
    Vor::Stage = nullptr;
    Vor::Player = nullptr;
    Vor::ObjectPool->ClearAllPools();
    VorSceneData::ResetTransient();
    VorUtil::CollectGarbage();
}

/// Effects that are still playing, and NPCs that have left their slots but are still fading.
void VorStage::ReleaseLeftovers() {
    // Walks a copy, so that ReleaseEffect can take entries out of mRunningEffects meanwhile.
    for (const Ref<SceneObject>& effect : std::vector(mRunningEffects))
        ReleaseEffect(effect);
    for (const Ref<SceneObject>& npc : VorSceneData::NpcContainer->Children()) {
        // NPCs waiting idle in the pool are passed over, because they have been released already.
        if (Vor::ObjectPool->IsAcquired(npc)) npc->Get<VorNpcBase>()->Release();
    }
}

int VorStage::MaximumEnemyHp() const {
    // The shooting mode overrides the stage's own difficulty: a Normal stage gives 3 there instead
    // of 9. Difficulties not named here get 15.
    switch (mShootingMode ? StageDifficulty::Shoot : mDifficulty) {
    case StageDifficulty::Easy:
    case StageDifficulty::Shoot: return 3;
    case StageDifficulty::Normal: return 9;
    case StageDifficulty::Heroic: return 21;
    case StageDifficulty::Legendary: return 27;
    default: return 15;
    }
}

} // namespace Vorlane

#pragma once

#include "app/Vor.h"
#include "app/model/Packets.h"
#include "engine/scene/Behaviour.h"
#include "foundation/KOptional.h"
#include "presentation/audio/BgmAudio.h"

namespace Vorlane {

class VorBackground;
class VorBulletTime;
class VorCivilian;
class VorDodge;
class VorEnemy;
class VorHudUI;
class VorNpcBase;
class VorPopupUI;
class VorSkillShot;
class VorSpawnList;
class VorSpawner;
class VorStageCommand;
class VorStageGoal;
class VorStageInput;
class VorStagePhase;
class VorStageStat;
class VorStageTime;
class VorTimeActionBase;

/// One run of one stage, from the server's start reply until the player leaves; Vor::Stage holds it meanwhile. It
/// builds the run's parts, steps them in a fixed order, and turns shots into hits. The parts live as long as this
/// behaviour, to the end of the frame in which the run is cleared, so they keep plain references to it and to each
/// other.
class VorStage : public Flint::Behaviour {
public:
    static constexpr float StartDelaySec = 5;
    /// As an attack value: the player's own.
    static constexpr int PlayerAtk = -1;

    VorStage();
    ~VorStage() override;

    // The run

    /// Replaces any old run. A stage that the datasheet cannot play leads back to the lobby.
    static void StartStage(const S_StageStart& startPkt);
    void ClearStage();
    void GotoLobby();
    void FinishStage(bool success);
    /// With a shape, another hero carries on and the run's one revival stays unused.
    void Revive(const std::string& newShapeId, const std::shared_ptr<PlayerStat>& newShapeStat);
    void ChangePlayerShape(const std::string& newShapeId, const PlayerStat& newShapeStat);

    void Pause();
    void Resume();
    void OnBackButton();
    /// Holds the NPCs, the script and the clock for a lesson, while touches still come in.
    void GuideFreeze(bool freeze);

    void ChangeBgm(std::string_view assetName);
    /// Null when it has ended.
    void SetTimeAction(std::shared_ptr<VorTimeActionBase> timeAction) { mTimeAction = std::move(timeAction); }

    // Shots

    bool NotShootable() const;
    /// A tap on a slot, or on none for -1.
    void NormalAttack(int index, Flint::Vec2 screenPos);
    /// Without an NPC it is a miss.
    void NormalAttack(const Flint::Ref<VorNpcBase>& npc, Flint::Vec2 screenPos, bool skipAnim, int atk);
    void SkillAttack(bool shootLeft);
    /// True when the shot was a mistake that a cover charge forgave.
    bool OnPlayerFire(const Flint::Ref<VorNpcBase>& npc, int fireAtk, bool isSkillshot);
    /// True when the shot killed the player.
    bool OnEnemyFire(VorEnemy& enemy);
    void OnBulletStart() { ++mPlayLog.BulletTime; }
    void StunPlayer();
    /// Ends a stun early, its stars with it; the pose is left to whoever takes the hero over.
    void CancelStun();
    Flint::Vec3 TouchToFloor(Flint::Vec2 touchPos) const;

    // Effects. While bullet time records, each is also recorded for the replay.

    void PlayHitEffect(Flint::Vec2 viewportPos, const Flint::Ref<VorNpcBase>& hitNpc, bool playerHit);
    void PlaySkillEffect(bool shootLeft, int atk, Flint::Vec3 playerPos);
    void PlayCoverEffect(Flint::Vec3 pos);
    void PlayGunSound(const VorAudioAsset& audio);
    /// Plays a pooled effect from its start and gives it back after `seconds`, or when the stage is cleared.
    void RunEffect(const Flint::Ref<Flint::SceneObject>& effect, float seconds);

    // State

    const std::string& RunId() const { return mRunInfo.RunId; }
    const StageStartInfo& StartInfo() const { return mStartInfo; }
    Vorlane::StageId StageId() const { return mStageId; }
    StageDifficulty Difficulty() const { return mDifficulty; }
    StagePlayLog PlayLog() const { return mPlayLog; }
    /// Each is null in a stage of another type.
    const Row<VorGameData::DailyMissionDataT>& MissionData() const { return mMissionData; }
    const Row<VorGameData::RushStageSetT>& RushData() const { return mRushData; }
    /// The scale on which enemies' gauges colour their numbers.
    int MaximumEnemyHp() const;

    bool IsPaused() const { return mPaused; }
    bool FreezedByGuide() const { return mFreezeByGuide; }
    bool IsFinished() const { return mFinished; }
    bool IsShootingMode() const { return mShootingMode; }
    bool AlreadyRevived() const { return mRevived; }
    bool IsPlaying() const { return !mPaused && !mFinished; }
    bool IsStartDelaying() const { return mStartRemainSec > 0; }
    bool IsPlayerStun() const { return mStunRemainTime > 0; }

    // Parts

    const Flint::Ref<VorPlayer>& Player() const { return mPlayer; }
    VorSpawner& Spawner() const { return *mSpawner; }
    VorSpawnList& SpawnList() const { return *mSpawnList; }
    VorStageTime& Time() const { return *mTime; }
    VorBulletTime& BulletTime() const { return *mBulletTime; }
    VorSkillShot& SkillShot() const { return *mSkillShot; }
    VorDodge& Dodge() const { return *mDodge; }
    VorStagePhase& Phase() const { return *mPhase; }
    VorStageCommand& Command() const { return *mCommand; }
    VorStageStat& Stat() const { return *mStageStat; }
    VorStageGoal& StageGoal() const { return *mStageGoal; }
    VorStageInput& StageInput() const { return *mStageInput; }
    VorBackground& Background() const { return *mBackground; }
    VorHudUI& Hud() const { return *mHudUI; }
    /// By value, so that an action that ends inside a call outlives that call.
    std::shared_ptr<VorTimeActionBase> TimeAction() const { return mTimeAction; }

    BgmAudio& Bgm() { return KestLib::Unwrap(mBgm); }
    const VorAudioAsset& ShotSound() const { return mShotSound; }
    const VorAudioAsset& MissShotCoverSound() const { return mMissShotCoverSound; }

private:
    void OnUpdate() override;
    void OnApplicationPause(bool pause) override;

    void Init(const S_StageStart& startPkt);
    void InitCoreObjects(PlayerStat playerStat);
    void CreatePlayer(const PlayerStat& stat);
    void InitBackground();
    void InitUI();
    void RestrictAbilities();
    std::string OpeningLine() const;
    void PreloadAssets() const;
    void ShowShootingModeIntro();

    bool CheckStartDelay(float deltaTime);
    void CheckPlayerStun(float deltaTime);
    void SetPaused(bool paused);
    void ReleaseLeftovers();

    void FireAtEnemy(VorEnemy& enemy, int fireAtk, bool isSkillshot);
    bool FireAtCivilian(VorCivilian& civilian, int fireAtk);
    bool IsShotCovered();
    void ReleaseEffect(const Flint::Ref<Flint::SceneObject>& effect);

    StageRunInfo mRunInfo;
    StageStartInfo mStartInfo;
    Vorlane::StageId mStageId;
    StageDifficulty mDifficulty{};
    Row<VorGameData::DailyMissionDataT> mMissionData;
    Row<VorGameData::RushStageSetT> mRushData;
    StagePlayLog mPlayLog;

    Flint::Ref<VorPlayer> mPlayer;
    std::unique_ptr<VorSpawnList> mSpawnList;
    std::unique_ptr<VorSpawner> mSpawner;
    std::unique_ptr<VorStageTime> mTime;
    std::unique_ptr<VorBulletTime> mBulletTime;
    std::unique_ptr<VorSkillShot> mSkillShot;
    std::unique_ptr<VorDodge> mDodge;
    std::unique_ptr<VorStagePhase> mPhase;
    std::unique_ptr<VorStageCommand> mCommand;
    std::unique_ptr<VorStageStat> mStageStat;
    std::unique_ptr<VorStageGoal> mStageGoal;
    std::shared_ptr<VorTimeActionBase> mTimeAction;
    Flint::Ref<VorStageInput> mStageInput;
    Flint::Ref<VorBackground> mBackground;
    Flint::Ref<VorHudUI> mHudUI;

    bool mPaused = false;
    bool mFreezeByGuide = false;
    bool mFinished = false;
    bool mShootingMode = false;
    bool mRevived = false;
    bool mRestartHostageAction = false;
    float mStartRemainSec = 0;
    float mStunRemainTime = 0;
    int mPauseStartSec = 0;
    Flint::Ref<VorPopupUI> mPauseDialog;
    Flint::Ref<VorEnemy> mPlayerKiller;

    std::optional<BgmAudio> mBgm;
    VorAudioAsset mShotSound;
    VorAudioAsset mSkillShotSound;
    VorAudioAsset mMissShotCoverSound;
    std::vector<Flint::Ref<Flint::SceneObject>> mRunningEffects;
};

} // namespace Vorlane

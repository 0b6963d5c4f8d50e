#pragma once

#include "app/model/VorGameData.h"
#include "combat/bullet_time/BulletMood.h"
#include "combat/timed_actions/VorShootAimPanel.h"
#include "stage/controls/VorStageInput.h"
#include "ui/play/VorBulletTimeUI.h"

namespace Vorlane {

class EmptyBehaviour;
class VorNpcBase;

/// A slow-motion sequence that takes the stage over: the duel, or the rescue. It opens with a cut-in, splits the
/// screen, and then runs one module after another, each with its own rings to touch. The stage keeps and ticks it until
/// Finish, which gives everything back and may come at any moment.
class VorTimeActionBase : public std::enable_shared_from_this<VorTimeActionBase> {
public:
    class ModuleBase;

    /// The usual rest between two modules.
    static constexpr float BetweenDelaySec = 1;
    static constexpr float SplitFadeSec = 0.3f;

    explicit VorTimeActionBase(VorStage& stage);
    virtual ~VorTimeActionBase() = default;

    virtual bool NotShootable() const;
    /// Whether the stage's clock stands still.
    virtual bool TimePaused() const;
    virtual void SetPaused(bool paused) { mAimPanel.SetPaused(paused); }
    /// Only the first call does anything.
    virtual void Finish();
    virtual void Update(float deltaTime);
    virtual void OnTouchDown(Flint::Vec2 screenPos);
    virtual void OnTouchHold(VorStageInput::TouchInfo& touch);
    virtual void OnNpcDeath(VorNpcBase&) {}
    void OnStageFinished(bool) { Finish(); }

    /// Runs `step` after `seconds`, unless the action has finished by then.
    void Later(float seconds, Flint::Action step);

    VorStage& Stage() const { return mStage; }
    VorShootAimPanel& AimPanel() { return mAimPanel; }
    const Flint::Ref<EmptyBehaviour>& Behavior() const { return mBehavior; }
    const VorAudioAsset& MissSound() const { return mMissSound; }
    const VorGameData::RushGamePlayDataT& GamePlayData() const { return *mGamePlayData; }
    /// Null between modules.
    std::shared_ptr<ModuleBase> CurrentModule() const { return mCurrentModule; }

protected:
    /// Becomes the stage's timed action, in place of whatever had the cameras.
    void Install();
    /// Takes the touches, waits `delay` with `beforeEnter` half way, plays the cut-in, and then calls `onEnter`.
    void Enter(float delay, bool bossNotice, Flint::Action beforeEnter, Flint::Action onEnter);
    /// Splits the screen and swaps the scenery for the bullet cylinder, or undoes that.
    void SetScene(bool on) const;
    /// Starts the module; null only drops the present one.
    void SetModule(std::shared_ptr<ModuleBase> module);
    /// `step` as a callback for others to keep: it keeps the action alive while it runs, and after Finish does nothing.
    Flint::Action WhileRunning(Flint::Action step);
    bool Finished() const { return mFinished; }

    VorStage& mStage;
    bool mNotShootable = false;

private:
    void TakeTouches();
    void BulletMode_Start(const Flint::Action& onEnter, bool bossNotice);
    void OnCutInShown(const Flint::Action& onEnter);
    void BulletMode_Finish();
    bool IsHeld() const;

    VorShootAimPanel mAimPanel;
    /// Hosts the action's tweens and delayed calls.
    Flint::Ref<EmptyBehaviour> mBehavior;
    Row<VorGameData::RushGamePlayDataT> mGamePlayData;
    BulletMood mMood;
    BgmAudio mReplayMusic{"Bullet/Sound_Bullet_ReplayMusic"};
    VorAudioAsset mMissSound = VorAudioAsset::Load("ShootingGame/Sound_TouchMiss");
    /// There from the start of bullet mode to its end.
    std::optional<VorBulletTimeUI::Notice> mNotice;
    bool mFinished = false;
    bool mTimePaused = false;
    std::shared_ptr<ModuleBase> mCurrentModule;
};

} // namespace Vorlane

/*
 * Runs the frame shared by the timed actions: taking over the stage, the opening, the hand-over of
 * ticks and touches to the current module, and the way back. Install must come first, then Enter,
 * which leads through the cut-in to the caller's onEnter, from where modules can be set. Every
 * wait and tween of the opening lives on mBehavior, so that Finish can stop them together. The
 * flags for shooting and for the clock are raised throughout the opening and fall just before
 * onEnter.
 */
#include "combat/timed_actions/VorTimeActionBase.h"

#include "combat/bullet_time/VorBulletTime.h"
#include "combat/bullet_time/VorBulletTimeCamera.h"
#include "combat/bullet_time/VorBulletTimePP.h"
#include "combat/timed_actions/modules/ModuleBase.h"
#include "foundation/KOptional.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/EmptyBehaviour.h"
#include "presentation/background/VorBackground.h"
#include "stage/VorStage.h"
#include "stage/camera/VorStageCamera.h"
#include "stage/controls/VorSkillShot.h"
#include "stage/player/VorPlayer.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

VorTimeActionBase::VorTimeActionBase(VorStage& stage)
    : mStage(stage),
      mAimPanel(stage),
      mBehavior(stage.Object().Add<EmptyBehaviour>()),
      mGamePlayData(Vor::GameData->RushGamePlayData.Get(stage.Difficulty())),
      mMood(stage) {
    if (!mGamePlayData) throw std::runtime_error("The datasheet has no timed actions for this stage's difficulty.");
}

void VorTimeActionBase::Install() {
    // The old action must finish first: its Finish sets the stage's timed action to null and would
    // wipe out this one. shared_from_this below needs the action to be held by a shared_ptr
    // already, which is why this is not done in the constructor.
    if (const auto running = mStage.TimeAction()) running->Finish();
    mStage.BulletTime().Clear();
    mStage.SetTimeAction(shared_from_this());
    mStage.SkillShot().SetDisabled(true);
}

Action VorTimeActionBase::WhileRunning(Action step) {
    // Holds the action weakly, or whoever keeps the callback would keep the action alive too.
    return [weak = weak_from_this(), step = std::move(step)] {
        if (const auto self = weak.lock(); self && !self->mFinished) step();
    };
}

void VorTimeActionBase::Later(float seconds, Action step) {
    KExtenstion::DelayedCall(mBehavior, seconds, WhileRunning(std::move(step)));
}

bool VorTimeActionBase::NotShootable() const {
    return mNotShootable || (mCurrentModule && mCurrentModule->IsNotShootable());
}

bool VorTimeActionBase::TimePaused() const {
    return mTimePaused || (mCurrentModule && mCurrentModule->IsTimePaused());
}

bool VorTimeActionBase::IsHeld() const {
    return mStage.IsPaused() || mStage.FreezedByGuide();
}

// The tweens below may use `this`: Finish stops them, and the stage drops the action only after Finish.

void VorTimeActionBase::Enter(float delay, bool bossNotice, Action beforeEnter, Action onEnter) {
    constexpr int HalfWay = 1;
    // Both stay up until one second after the cut-in has ended; see OnCutInShown.
    mNotShootable = mTimePaused = true;
    TakeTouches();
    KExtenstion::FloatLerp(
        mBehavior, {delay / 2, 0, delay / 2},
        [beforeEnter = std::move(beforeEnter)](int phase, float) {
            // The middle phase has no length and just marks the half-way point: a delay of 2 gives
            // one second, then beforeEnter, then another second.
            if (phase == HalfWay && beforeEnter) beforeEnter();
        },
        [=, this, onEnter = std::move(onEnter)] { BulletMode_Start(onEnter, bossNotice); },
        [this] { return IsHeld() ? 0.f : 1.f; });
}

void VorTimeActionBase::TakeTouches() {
    const auto onTouch = [weak = weak_from_this()](Vec2 screenPos) {
        if (const auto self = weak.lock()) self->OnTouchDown(screenPos);
    };
    const auto onHold = [weak = weak_from_this()](VorStageInput::TouchInfo& touch) {
        if (const auto self = weak.lock()) self->OnTouchHold(touch);
    };
    mStage.StageInput().SetTouchHandler(onTouch, onHold);
}

void VorTimeActionBase::BulletMode_Start(const Action& onEnter, bool bossNotice) {
    mMood.Announce();
    mNotice.emplace(mStage.Hud().Object().Find(bossNotice ? "BulletTime_Boss" : "BulletTime"), bossNotice).Open();
    KExtenstion::FloatLerp(
        mBehavior, 0, 1, BulletMood::CutInSeconds, [this](float t) { mNotice->Animate(t); },
        [this, onEnter] { OnCutInShown(onEnter); }, [this] { return mStage.IsPaused() ? 0.f : 1.f; });
}

void VorTimeActionBase::OnCutInShown(const Action& onEnter) {
    constexpr float WaveSeconds = 1;
    // The notice is closed but stays in mNotice, which later tells BulletMode_Finish that there is
    // a bullet mode to undo.
    Unwrap(mNotice).Close();
    mMood.Plunge();
    mReplayMusic.Start();
    Later(WaveSeconds, [this, onEnter] {
        // Lowered before onEnter, so that a value which onEnter sets for mNotShootable holds.
        mNotShootable = mTimePaused = false;
        onEnter();
    });
}

void VorTimeActionBase::SetScene(bool on) const {
    Vor::Camera->ActivateSubCamera(on, SplitFadeSec);
    mStage.Background().ShowBulletCylinder(on);
}

void VorTimeActionBase::SetModule(std::shared_ptr<ModuleBase> module) {
    mCurrentModule = std::move(module);
    // The local copy keeps the module alive even if its own start puts another in its place.
    // Update and the touch methods hold one for the same reason.
    if (const auto started = CurrentModule()) started->StartBase();
}

void VorTimeActionBase::Update(float deltaTime) {
    if (IsHeld()) return;
    // The rings go first, so that the module judges them by this tick's clocks.
    mAimPanel.Tick(deltaTime);
    if (const auto module = CurrentModule()) module->UpdateBase(deltaTime);
}

void VorTimeActionBase::OnTouchDown(Vec2 screenPos) {
    if (const auto module = CurrentModule()) module->OnTouchDownBase(screenPos);
}

void VorTimeActionBase::OnTouchHold(VorStageInput::TouchInfo& touch) {
    if (const auto module = CurrentModule()) module->OnTouchHoldBase(touch);
}

void VorTimeActionBase::Finish() {
    // Set before anything else, so that a call that comes back here during the clean-up returns at
    // once.
    if (std::exchange(mFinished, true)) return;
    // SetTimeAction(nullptr) below may drop the last reference held by others, and members are
    // still used after it.
    const auto keepAlive = shared_from_this();
    mBehavior->StopAllRoutines();

    // Also between modules: one that was failed leaves the picture frozen, and the camera could not glide back.
    ModuleBase::ResetStates(*this);
    Vor::Camera->MainBulletCamera().Return(/*clearOnly=*/false);
    Vor::Camera->SubBulletCamera().Return(/*clearOnly=*/true);
    SetScene(false);
    Vor::Camera->PostProcess()->Flash();
    VorAudioAsset::Play("Bullet/Sound_Bullet_ShockWaveEnd");

    mStage.StageInput().SetTouchHandler({}, {});
    mStage.SetTimeAction(nullptr);
    BulletMode_Finish();
    // The member is already null when Clear runs, so the module can no longer be reached through
    // CurrentModule.
    if (const auto module = std::exchange(mCurrentModule, nullptr)) module->Clear();
}

void VorTimeActionBase::BulletMode_Finish() {
    constexpr float WaveLingers = 0.5f;
    std::optional<VorBulletTimeUI::Notice> notice = std::exchange(mNotice, std::nullopt);
    // Without a notice the action ended during the opening delay, before the music and the mood
    // had begun.
    if (!notice) return;
    notice->Close();
    mReplayMusic.FadeAndStop(BulletMood::MusicReturnSeconds);
    mMood.Lift(WaveLingers);
}

} // namespace Vorlane

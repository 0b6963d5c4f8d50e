/*
 * Runs the stage HUD: banners, the countdown, the blood flash, shared tweens, and widgets pinned
 * to points in the world. OnStartStage and OnClearStage bracket its use, and the HUD object is
 * hidden rather than closed between stages, so whatever a stage changes has to be put back in
 * OnClearStage. Positions pass from the world camera to screen pixels and from there to the UI
 * camera's viewport, since the pixels are what the two cameras share. AttachedUI repeats that path
 * whenever its UpdatePos is called.
 */
#include "ui/play/VorHudUI.h"

#include "app/dev/VorDebug.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Tween.h"
#include "engine/widgets/touch/TouchArea.h"
#include "foundation/KMath.h"
#include "foundation/KUtil.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "stage/VorStage.h"
#include "stage/camera/VorStageCamera.h"
#include "ui/framework/VorClickable.h"
#include "ui/framework/VorTickScaler.h"
#include "ui/framework/VorUIManager.h"
#include "ui/framework/VorUIUtil.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr std::string_view PauseIconPath = "Top_Info/Pause_Icon";

const Color mTurnColor[] = {KUtil::Color("#FFFFFF"), KUtil::Color("#62D54D"), KUtil::Color("#F3C505"),
                            KUtil::Color("#F36305"), KUtil::Color("#FF0000")};

} // namespace

void VorHudUI::Init() {
    VorClickable::SetAction(Object(), PauseIconPath, Bind(this, &VorHudUI::OnPauseButton), /*actionOnPress=*/true);
    mContainer = Object().Find("Container");
    mWorldViewCamera = Vor::Camera->MainCamera();
    mUICamera = Vor::UIManager->UICamera();
    mBloodEffect = Object().Find<Widget>("BloodEffect");
    mTurnObj = Object().Find("Turn");
    mCounterObj = Object().Find("Fight_Count");
    mDialog = Object().Find("Dialog");
    mMissionCompleteObj = Object().Find("Training_Complete");
    if (VorUIUtil::IsDiffrentFromSafeArea()) {
        Object().Find<Anchor>("Bottom_Info")->SetOffset({0, VorUIUtil::AdjustBottomAnchorOffset});
        Object().Find<Anchor>("ChainKill")->SetOffset({-VorUIUtil::AdjustUIOffset, 0});
        Object().Find<Anchor>(PauseIconPath)->SetOffset({-VorUIUtil::AdjustUIOffset, 0});
    }
}

// Overridden so that a general close request leaves the HUD standing; it goes out of sight through
// OnClearStage.
void VorHudUI::Close(bool) {
    VorDebug::LogWarn("Attempt to close HUD");
}

void VorHudUI::OnBackButton() {
    if (Vor::Stage) Vor::Stage->OnBackButton();
}

void VorHudUI::OnPauseButton() {
    // mStage is set only between OnStartStage and OnClearStage, so a press outside a stage is
    // ignored.
    if (!mStage) return;
    Vor::Assets->UISound1.Play();
    mStage->Pause();
}

Ref<TouchArea> VorHudUI::GetPauseButton() const {
    return Object().Find<TouchArea>(PauseIconPath);
}

void VorHudUI::OnStartStage(VorStage& stage) {
    mStage = stage;
    SetActive(true);
}

void VorHudUI::OnClearStage() {
    mStage = nullptr;
    // The tweens were handed over for the stage that ends, and DriveTweens would otherwise go on
    // sampling them in the next one.
    mTweeners.clear();
    mBloodAlpha = 0;
    SetActive(false);
    VorUIUtil::SetActive(false, {mCounterObj, mTurnObj, mBloodEffect->Object(), mMissionCompleteObj});
    // Brings back what Simplify has hidden, along with single parts of the bottom row, so that the
    // next stage starts with the full HUD.
    for (const char* group : {"Bottom_Info", "Bottom_Info/Skill Shot", "Bottom_Info/Bullet Time",
                              "Bottom_Info/Character_Life", "Top_Info/MissShotCover"}) {
        Object().Find(group)->SetActive(true);
    }
}

void VorHudUI::Simplify() {
    VorUIUtil::SetActive(false, {Object().Find("Bottom_Info"), Object().Find("Top_Info/MissShotCover")});
}

// The bar is returned even when it is being hidden.
Ref<SceneObject> VorHudUI::ShowSplitterBar(bool show) {
    Ref<SceneObject> bar = Object().Find("SplitBar");
    bar->SetActive(show);
    return bar;
}

void VorHudUI::OnUpdate() {
    FadeBlood();
    DriveTweens();
}

void VorHudUI::FadeBlood() {
    // Once the flash has faded out, this return keeps later frames from touching the widget.
    if (mBloodAlpha <= 0) return;
    mBloodAlpha -= BloodSpeed * Time::Delta();
    mBloodEffect->Alpha = mBloodAlpha;
    mBloodEffect->Object().SetActive(mBloodAlpha > 0);
}

void VorHudUI::AddTweener(const std::vector<Ref<Tween>>& tweens) {
    // Disabled so that a tween does not advance by itself; DriveTweens samples them all at one
    // shared time, which keeps them in step whenever they were added.
    for (const Ref<Tween>& tween : tweens)
        mTweeners.emplace_back(tween)->SetEnabled(false);
}

void VorHudUI::DriveTweens() {
    mTweenTime += Time::Delta();
    // Starting again at 0 keeps the sampled ratio within 0 to 1.
    if (mTweenTime > mTweenDuration) mTweenTime = 0;
    for (const Ref<Tween>& tween : mTweeners) {
        if (!tween->Held) tween->Sample(mTweenTime / mTweenDuration);
    }
}

void VorHudUI::ShowTurn(int turnCount) {
    constexpr int HighestDigit = 9;
    // Colour and digit are clamped apart: turn 3 takes the third colour, and turn 12 shows a 9 in
    // the fifth and last one.
    const Color color = mTurnColor[std::clamp<int>(turnCount - 1, 0, std::ssize(mTurnColor) - 1)];
    Sprite& digit = *mTurnObj->Find<Sprite>("Img_Text");
    digit.Name = fmt::format("Img_Text_{}", std::clamp(turnCount, 1, HighestDigit));
    digit.Tint = mTurnObj->Find<Sprite>("Img_Text_Turn")->Tint = color;
    SlideBanner(mTurnObj, /*hiddenX=*/-1080, /*shownX=*/-640, /*delay=*/0.5f);
}

void VorHudUI::ShowMissionComplete(std::string message) {
    SetLabel(mMissionCompleteObj, "Label", std::move(message));
    SlideBanner(mMissionCompleteObj, /*hiddenX=*/-865, /*shownX=*/-450, /*delay=*/0);
}

// One curve serves both directions: the shown share is 0 while waiting, climbs to 1, holds, then
// runs back to 0. With ShowTurn's delay of 0.5 the banner is switched off after 2.3 seconds.
void VorHudUI::SlideBanner(const Ref<SceneObject>& banner, float hiddenX, float shownX, float delay) {
    constexpr float SlideSeconds = 0.25f, HoldSeconds = 1.3f;
    enum Phase { Wait, SlideIn, Hold, SlideOut };
    const auto place = [=](int phase, float t) {
        const float shown = phase == Wait ? 0 : phase == Hold ? 1 : phase == SlideIn ? t : 1 - t;
        const float x = KMath::Lerp(hiddenX, shownX, Vor::Assets->StageViewScroll.Evaluate(shown));
        // Half the canvas surplus is taken off, so a surplus of 200 moves a shown x of -640 to
        // -740.
        KExtenstion::SetLocalX(banner, x - Canvas::Surplus().x / 2);
    };
    banner->SetActive(true);
    KExtenstion::FloatLerp(this, {delay, SlideSeconds, HoldSeconds, SlideSeconds}, place,
                           [banner] { banner->SetActive(false); });
}

void VorHudUI::StartCounter(std::string dialogMsg, float delaySec) {
    StartRoutine(RunCounter(std::move(dialogMsg), delaySec));
}

// With a delay of 4 the dialog stays for 1.5 seconds, Ready comes at 2, Fight at 3.5, and the sign
// goes at 4.5. With a delay of 2.5 or less the dialog is switched off again without a wait.
Routine VorHudUI::RunCounter(std::string dialogMsg, float delaySec) {
    constexpr float CountSeconds = 2.5f, GapSeconds = 0.5f, ReadySeconds = 1.5f, FightSeconds = 1;
    // Has to be asked before the next line moves the text away.
    mDialog->SetActive(!dialogMsg.empty());
    SetLabel(mDialog, "Text", std::move(dialogMsg));
    if (delaySec > CountSeconds) co_await Seconds(delaySec - CountSeconds);
    mDialog->SetActive(false);
    co_await Seconds(GapSeconds);

    mCounterObj->SetActive(true);
    ShowCounterSign("ImgText_Ready", "UI/Sound_UI_ETC_AlarmReady");
    co_await Seconds(ReadySeconds);
    ShowCounterSign("ImgText_Fight!", "UI/Sound_UI_ETC_AlarmFight");
    co_await Seconds(FightSeconds);
    mCounterObj->SetActive(false);
}

void VorHudUI::ShowCounterSign(std::string sprite, std::string_view sound) const {
    mCounterObj->Find<Sprite>("ImageText")->Name = std::move(sprite);
    mCounterObj->Find<VorTickScaler>("ImageText")->Tick();
    VorAudioAsset::Play(sound);
}

void VorHudUI::SetUIViewportPos(SceneObject& widget, Vec2 viewportPos) const {
    // The parent is set first, because the local position worked out below is relative to the
    // container.
    widget.SetParent(mContainer);
    const Vec2 local = mContainer->InverseTransformPoint(mUICamera->ViewportToWorld({viewportPos, 0}));
    widget.SetLocalPosition({local, 0});
}

Vec2 VorHudUI::WorldToScreen(Vec3 worldPos, const Ref<Camera>& worldCam) const {
    // A null camera stands for the main camera taken in Init.
    return (worldCam ? worldCam : mWorldViewCamera)->WorldToScreen(worldPos);
}

Vec2 VorHudUI::WorldToViewport(Vec3 worldPos, float yOffset, const Ref<Camera>& worldCam) const {
    // The offset is in world units and is added before projection, so on screen it shrinks with
    // distance.
    return ScreenToViewport(WorldToScreen(worldPos + Axis::Up * yOffset, worldCam));
}

Vec2 VorHudUI::ScreenToViewport(Vec2 screenPos) const {
    return mUICamera->ScreenToViewport({screenPos, 0});
}

Ray VorHudUI::ViewportToWorldRay(Vec2 viewportPos) const {
    // The way back from viewport to world, again by way of screen pixels.
    return mWorldViewCamera->ScreenToRay(mUICamera->ViewportToScreen({viewportPos, 0}));
}

VorHudUI::AttachedUI VorHudUI::AddAttachedUI(SceneObject& uiWidget, SceneObject& worldParent, Vec3 worldOffset,
                                             const Ref<Camera>& worldCam, bool dynamicCamera) {
    uiWidget.SetParent(mContainer);
    return {*this, uiWidget, worldParent, worldOffset, worldCam, dynamicCamera};
}

VorHudUI::AttachedUI::AttachedUI(VorHudUI& hud, SceneObject& widget, SceneObject& worldParent, Vec3 offset,
                                 const Ref<Camera>& worldCam, bool dynamicCamera)
    : mHud(hud), mTm(widget), mParent(worldParent) {
    SetOffset(offset, worldCam, dynamicCamera);
}

void VorHudUI::AttachedUI::SetOffset(Vec3 offset, const Ref<Camera>& worldCam, bool dynamicCamera) {
    mOffset = offset;
    mWorldCam = worldCam;
    mDynamicCamera = dynamicCamera;
    // Forgetting the last point makes FollowPoint work out the position anew even if the point has
    // not moved, as offset or camera may differ. UpdatePos then places the widget at once.
    mLastPos.reset();
    mOverridePos = false;
    UpdatePos();
}

void VorHudUI::AttachedUI::SetViewportPos(float x, float y) {
    mLastViewportPos = {x, y};
    // From now on the widget ignores its world point, until SetOffset clears the flag. It moves
    // only at the next UpdatePos.
    mOverridePos = true;
}

// Two equal corners mean no limit. Otherwise the first must not exceed the second on either axis,
// as the clamp requires.
void VorHudUI::AttachedUI::Confine(float x1, float y1, float x2, float y2) {
    mConfineMin = {x1, y1};
    mConfineMax = {x2, y2};
}

void VorHudUI::AttachedUI::UpdatePos() {
    // A fixed position skips FollowPoint altogether, so OutsideViewport keeps its last value
    // meanwhile.
    if (!mOverridePos && !FollowPoint()) return;
    if (mConfineMin != mConfineMax) mLastViewportPos = glm::clamp(mLastViewportPos, mConfineMin, mConfineMax);
    mHud->SetUIViewportPos(*mTm, mLastViewportPos);
}

bool VorHudUI::AttachedUI::FollowPoint() {
    const Vec3 point = mParent->TransformPoint(mOffset);
    // A point at rest can be skipped only if the camera rests too; mDynamicCamera says that it may
    // move, which comparing points cannot reveal.
    if (!mDynamicCamera && mLastPos && KMath::IsSmall(glm::distance(point, *mLastPos))) return false;
    mLastPos = point;
    // While its camera is switched off, the widget is placed at the last viewport position.
    if (mWorldCam && !mWorldCam->Object().ActiveInHierarchy()) return true;

    const Vec2 screenPos = mHud->WorldToScreen(point, mWorldCam);
    mLastViewportPos = mHud->ScreenToViewport(screenPos);
    if (mWorldCam) {
        const Vec2 own = mWorldCam->ScreenToViewport({screenPos, 0});
        // Judged in the widget's own camera, not the UI camera: (1.2, 0.5) clamps to (1, 0.5),
        // differs, and so counts as outside. Without a camera of its own the flag is left alone.
        OutsideViewport = own != glm::clamp(own, 0.f, 1.f);
    }
    return true;
}

} // namespace Vorlane

// How a step is shown and ended. The lessons themselves are in the files beside this one.

#include "ui/guide/VorUserGuide.h"

#include "app/VorContext.h"
#include "app/VorString.h"
#include "app/storage/VorLocalData.h"
#include "combat/enemies/VorEnemy.h"
#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "stage/VorStage.h"
#include "ui/VorMainUI.h"
#include "ui/framework/VorClickable.h"
#include "ui/framework/VorUIManager.h"
#include "ui/framework/VorUIUtil.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

// Bounds the search for pages, which otherwise ends only at the first missing text.
constexpr int MaxExtraPages = 100;

/// At the side of the screen, or over or under the highlight, as the text's pivot says.
Vec2 MessagePosBeside(Vec2 anchor, Pivot pivot) {
    const float rightEdge = VorUIUtil::IsDiffrentFromSafeArea() ? Screen::SafeArea().height / Screen::Size().y : 1;
    // Turns the pivot's share into a direction from -1 to 1 on each axis, with 0 for the centre.
    const Vec2 side = ShareOf(pivot) * 2.f - 1.f;
    const float x = side.x < 0 ? 1 - rightEdge : side.x > 0 ? rightEdge : anchor.x;
    // A text with its pivot at the bottom has side.y = -1 and so stands one radius above the
    // highlight; a pivot at the top puts it below.
    return {x, anchor.y - side.y * VorUserGuide::HighlightRadius};
}

} // namespace

VorUserGuide::VorUserGuide()
    : mGuidePanel(Scene::Current().Root().Find("Widgetry/TopMostLayer/Guide")),
      mHighlight(mGuidePanel->Find("Highlight")),
      mMessageBox(mGuidePanel->Find("GuideMsg")) {
    SetHighlightModalAction({});
}

bool VorUserGuide::FirstTime(LocalBitFlags flag) {
    if (LocalBitFlagsExt::IsOn(flag)) return false;
    // The flag is saved before the lesson is shown, so a lesson that is cut short does not come
    // again.
    LocalBitFlagsExt::Set(flag, true);
    Vor::LocalData->Save();
    return true;
}

void VorUserGuide::PauseAndGuide(const Step& step) {
    if (Vor::Stage) {
        // `ResumeStage` lifts only the guide's freeze, so an ordinary pause has to end here or it
        // would outlast the step.
        if (Vor::Stage->IsPaused()) Vor::Stage->Resume();
        Vor::Stage->GuideFreeze(true);
    }
    // The moment lies `Delay` in the future, so `OnTouchDown` swallows touches for the delay and
    // `SwallowSeconds` together.
    mPauseTime = Clock::Now() + std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<float>(step.Delay));
    mGuideClosed = false;
    HoldCuesBack();
    mResumeCondition = step.Until;

    LoadGuideMessage(step.MessageId);
    ShowHighlightAndMessage(step);
    // Must be asked before `ShowNextMessage` takes out the first page, or a message of one page
    // would count as empty and stay hidden.
    SetGuideMessageVisible(!mGuideMessages.empty());
    ShowNextMessage();
}

void VorUserGuide::ResumeStage() {
    // A waiting step replaces this one with the stage still frozen. It is cleared before it is
    // called, so that it can set a successor of its own.
    if (const Action next = std::exchange(mNextStep, {})) return next();

    mGuideClosed = true;
    mPauseTime = {};
    mShowHandGuide.clear();
    mShowHandViewport = {};
    mKillGuideEnemy = nullptr;
    mHighlightNeedClosing = false;
    mResumeCondition = ResumeCondition::Invalid;
    LoadGuideMessage({});
    ClearGuideMessage(/*highlightOnly=*/false);
    RemoveHand();
    if (Vor::MainUI) Vor::MainUI->AllowedButton = LobbyUI::None;
    if (Vor::Stage) Vor::Stage->GuideFreeze(false);
}

void VorUserGuide::Dismiss() {
    // Cleared first, or `ResumeStage` would start the next step instead of closing the guide.
    mNextStep = {};
    if (!mGuideClosed) ResumeStage();
}

// Ends the step only if it was waiting for exactly this event, and tells the caller whether it
// did.
bool VorUserGuide::ResumeOn(ResumeCondition condition) {
    if (mResumeCondition != condition) return false;
    ResumeStage();
    return true;
}

// True means that the guide has used up the touch. Without a stage, as in the lobby, the guide may
// still take it; with one, only while the guide has frozen it.
bool VorUserGuide::OnTouchDown() {
    if (Vor::Stage && !Vor::Stage->FreezedByGuide()) return false;
    if (Clock::Now() - mPauseTime < std::chrono::duration<float>(SwallowSeconds)) return true;
    if (!AwaitsTouch()) return false;

    // Pages come first, then the end of the step. With three pages and `Until` set to touch, the
    // first shows at once, two touches turn the pages and the third ends the step.
    if (!mGuideMessages.empty()) {
        ShowNextMessage();
    } else if (!ResumeOn(ResumeCondition::Touch)) {
        // Cleared before the box is fitted, because `FitMessageBox` asks `AwaitsTouch` whether to
        // show the "More" mark. The text stays while the highlight gives way to the hand.
        mHighlightNeedClosing = false;
        ClearGuideMessage(/*highlightOnly=*/true);
        FitMessageBox();
        if (!mShowHandGuide.empty()) ShowHandGuide(mShowHandViewport, mShowHandGuide);
    }
    return true;
}

bool VorUserGuide::AwaitsTouch() const {
    return !mGuideMessages.empty() || mResumeCondition == ResumeCondition::Touch || mHighlightNeedClosing;
}

bool VorUserGuide::IsGuideShootable(const Ref<VorNpcBase>& npc) const {
    return mResumeCondition == ResumeCondition::Kill && npc && npc.As<VorEnemy>() == mKillGuideEnemy;
}

// The highlight

void VorUserGuide::ShowHighlightAndMessage(const Step& step) {
    const Vec2 margin(0.03f, 0.05f);
    mHighlight->SetActive(true);
    SetUIViewportPos(*mHighlight, step.Anchor);
    // An earlier routine that still ran would set the scale of the same highlight.
    mClosingIn.Stop();
    mClosingIn = Vor::Context->StartRoutine(CloseIn(step.Delay, step.Scale));

    const Vec2 messagePos = step.MessagePos ? *step.MessagePos : MessagePosBeside(step.Anchor, step.MessagePivot);
    // Keeps the message off the edges: an x of 1 becomes 0.97, and a y of 0 becomes 0.05.
    SetUIViewportPos(*mMessageBox, glm::clamp(messagePos, margin, 1.f - margin));
    mMessageBox->Find<Label>("Text")->Pivot = step.MessagePivot;
    VorUIManager::Localize(*mMessageBox);
}

Routine VorUserGuide::CloseIn(float delay, Vec2 scale) {
    constexpr float OpenScale = 10, Duration = 0.3f;
    mIsClosingIn = true;
    BindHole();
    // Starting at minus the delay holds the hole wide open until the delay is over; the maximum
    // below keeps the root from a negative number.
    for (float elapsed = -delay; elapsed < Duration; elapsed += Time::Delta()) {
        // The root makes the hole close fast and then settle: after 0.075 of 0.3 seconds it is
        // halfway, at 5.5 for a final scale of 1.
        mHighlight->SetLocalScale({glm::mix(Vec2(OpenScale), scale, std::sqrt(std::max(elapsed, 0.f) / Duration)), 1});
        co_await NextFrame();
    }
    // The loop ends without a frame at exactly `Duration`, so the final scale is set here.
    mHighlight->SetLocalScale({scale, 1});
    mIsClosingIn = false;
    BindHole();
}

// `border` goes to the four areas around the hole and `center` to the hole itself. An empty
// `border` means that the step is not modal.
void VorUserGuide::SetHighlightModalAction(const Action& border, Action center) {
    for (const std::string_view area : {"Blank0", "Blank1", "Blank2", "Blank3"})
        VorClickable::SetAction(mHighlight, area, border);
    mIsModal = bool(border);
    mHoleAction = std::move(center);
    BindHole();
}

void VorUserGuide::BindHole() {
    // While the hole still spans the screen, a touch through it could lead away from what the step waits for.
    const bool swallows = mIsClosingIn && mIsModal && !mHoleAction;
    // An action that does nothing still takes the touch, while an empty one leaves the hole open.
    // The choice depends on three fields, so this must run again whenever one of them changes.
    VorClickable::SetAction(mHighlight, "Texture", swallows ? Action([] {}) : mHoleAction);
}

void VorUserGuide::ClearGuideMessage(bool highlightOnly) {
    mHighlight->SetActive(false);
    SetHighlightModalAction({});
    if (!highlightOnly) SetGuideMessageVisible(false);
}

// The message

void VorUserGuide::LoadGuideMessage(const std::string& messageId) {
    mMessageId = messageId;
    mGuideMessages.clear();
    if (messageId.empty()) return;
    if (std::string first = Vor::String->Guide(messageId); !first.empty()) mGuideMessages.push_back(std::move(first));
    // For the id "Move" the further pages are "Guide_Move_1", "Guide_Move_2" and so on; the first
    // gap ends the message, even if later numbers exist.
    for (int page = 1; page <= MaxExtraPages; ++page) {
        std::string text = Vor::String->GetOptional(fmt::format("Guide_{}_{}", messageId, page));
        if (text.empty()) break;
        mGuideMessages.push_back(std::move(text));
    }
}

void VorUserGuide::ShowNextMessage() {
    if (mGuideMessages.empty()) return;
    mMessageBox->Find<Label>("Text")->Text = std::move(mGuideMessages.front());
    mGuideMessages.pop_front();
    // The plate is sized from the text's layout, so it must be fitted after each change of text.
    FitMessageBox();
}

void VorUserGuide::FitMessageBox() {
    const Vec2 padding(30, 18);
    const Ref<Label> label = mMessageBox->Find<Label>("Text");
    const Vec2 textSize = label->Layout().Bounds().Size();
    const Ref<Sprite> plate = mMessageBox->Find<Sprite>("Plate");
    plate->Size = textSize + 2.f * padding;
    // The plate is centred on its own position, the text on its pivot. With a left pivot and a
    // text 200 wide, the plate is 260 wide and moves 100 to the right.
    plate->Object().SetLocalPosition({textSize * (0.5f - ShareOf(label->Pivot)), 0});

    const ObjectRef more = plate->Object().Find("More");
    more->SetLocalPosition({plate->Size * Vec2(0.5f, -0.5f), 0});
    // The mark shows only while a touch would do something, so callers change the pages and flags
    // before they fit the box.
    more->SetActive(AwaitsTouch());
}

void VorUserGuide::SetGuideMessageVisible(bool show) {
    mMessageBox->SetActive(show);
}

// The hand

void VorUserGuide::ShowHandAfterTexts(std::string handType, Vec2 viewportPos) {
    // Makes the guide wait for a touch even when no page is left; that touch then brings the hand
    // stored here.
    mHighlightNeedClosing = true;
    mShowHandGuide = std::move(handType);
    mShowHandViewport = viewportPos;
    FitMessageBox();
}

Ref<SceneObject> VorUserGuide::ShowHandGuide(Vec2 viewportPos, std::string_view handType) {
    RemoveHand();
    mHandGuideObj = Templates::Instantiate("Widgetry/Tutorial_Guide", mGuidePanel->Parent());
    mHandGuideObj->Find(handType)->SetActive(true);
    // A position of zero stands for "none given" and puts the hand in the centre.
    SetUIViewportPos(*mHandGuideObj, viewportPos == Vec2() ? ScreenCenter : viewportPos);
    VorUIManager::Localize(*mHandGuideObj);
    // A new hand has to take on the present state of the cues, which may be held back at this
    // moment.
    ShowCues(mCuesShown);
    return mHandGuideObj;
}

void VorUserGuide::RemoveHand() {
    KExtenstion::Destroy(std::exchange(mHandGuideObj, nullptr));
}

// Placing and blinking

void VorUserGuide::SetUIViewportPos(SceneObject& object, Vec2 viewportPos) const {
    // Goes from the viewport through the world into the panel's own space, so the result holds for
    // objects placed directly below the panel.
    const Vec2 local =
        mGuidePanel->InverseTransformPoint(Vor::UIManager->UICamera()->ViewportToWorld({viewportPos, 0}));
    object.SetLocalPosition({local, 0});
}

Vec2 VorUserGuide::ViewportPos(float x, float y, Pivot widthPivot, Pivot heightPivot) {
    const auto along = [](int axis, float position, Pivot pivot, Pivot low, Pivot high) {
        // Half of the surplus lies on each side. With a canvas 1600 wide and a surplus of 320, x =
        // -480 with a left pivot becomes -640, and -640 / 1600 + 0.5 gives 0.1.
        const float shift = Canvas::Surplus()[axis] / 2;
        if (pivot == low) position -= shift;
        if (pivot == high) position += shift;
        // A pivot that belongs to the other axis gives 0 for this one.
        const bool fitsAxis = pivot == Pivot::Center || pivot == low || pivot == high;
        return fitsAxis ? position / Canvas::Size()[axis] + 0.5f : 0;
    };
    return {along(0, x, widthPivot, Pivot::Left, Pivot::Right), along(1, y, heightPivot, Pivot::Bottom, Pivot::Top)};
}

void VorUserGuide::Blink(const ObjectRef& object, float duration, int count) {
    KExtenstion::FloatLerp(Vor::Context, 0, 1, duration, [object, count](float t) {
        // Each blink is a dark half and then a lit half: with a count of 3, the object is lit
        // while int(6t) is 1, 3 or 5. At t = 1 that number is even, so the end is tested
        // separately to leave the object shown. The object may be gone before the blinking ends.
        if (object) object->SetActive(t == 1 || int(float(count) * t * 2) % 2 == 1);
    });
}

} // namespace Vorlane

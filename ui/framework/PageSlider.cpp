/*
 * Slides a row of pages sideways while the background trails behind. Arrows and finished drags
 * both end in OnScrollViewButton, which starts a timed slide whose steps go through MoveTo.
 * SetScrollView then settles the list; only there does the current page change. mScrolling stays
 * set from the start of a slide until that call.
 */
#include "ui/framework/PageSlider.h"

#include "engine/host/Screen.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "ui/framework/VorClickable.h"
#include "ui/framework/VorUIBase.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr std::string_view LeftArrow = "Anchor_Left/Arrow_L";
constexpr std::string_view RightArrow = "Anchor_Right/Arrow_R";
constexpr float SlideSec = 0.3f;
/// How much less than the pages the background moves.
constexpr float Parallax = 17;
constexpr float DragToTurn = 150;
constexpr float ForwardPitch = 1.1f;
constexpr float BackwardPitch = 0.9f;

float OffsetOf(int view) {
    return -PageSlider::ViewWidth * float(view);
}

} // namespace

// Needs at least one page, because Clamp's upper bound is viewCount - 1.
PageSlider::PageSlider(Behaviour& screen, ObjectRef list, int viewCount)
    : mScreen(screen), mList(std::move(list)), mBackground(screen.Object().Find("Background")), mViewCount(viewCount) {
    VorUIBase::ButtonAction(screen.Object(), LeftArrow, Bind(this, &PageSlider::OnScrollViewButton, -1));
    VorUIBase::ButtonAction(screen.Object(), RightArrow, Bind(this, &PageSlider::OnScrollViewButton, 1));
    LetDragsPage(mBackground, "Background");
}

void PageSlider::LetDragsPage(const ObjectRef& parent, std::string_view path) {
    VorClickable::SetDragAction(parent, path, Bind(this, &PageSlider::OnBackgroundDragStart),
                                Bind(this, &PageSlider::OnBackgroundDrag),
                                Bind(this, &PageSlider::OnBackgroundDragEnd));
}

void PageSlider::SetScrollView(int view) {
    mScrolling = false;
    mCurrentView = Clamp(view);
    MoveList(OffsetOf(mCurrentView));
    mScreen->Object().Find(LeftArrow)->SetActive(mCurrentView > 0);
    mScreen->Object().Find(RightArrow)->SetActive(mCurrentView < mViewCount - 1);
    // Called last, so that a handler already finds the new page, the arrows and mScrolling up to
    // date.
    if (OnSettled) OnSettled();
}

void PageSlider::MoveTo(float x) {
    // With the list at -1280, one page on, the background stands at about -75.
    KExtenstion::SetLocalX(mBackground, x / Parallax);
    MoveList(x);
}

void PageSlider::MoveList(float x) {
    KExtenstion::SetLocalX(mList, x);
    if (OnMoved) OnMoved(x);
}

void PageSlider::OnScrollViewButton(int delta) {
    // A request that comes during a slide is dropped.
    if (std::exchange(mScrolling, true)) return;
    // At either end, or with a delta of 0, the target is the current page: the list then slides
    // back into place without a sound.
    const int target = Clamp(mCurrentView + delta);
    if (target != mCurrentView) mScrollSound.Play(1, delta > 0 ? ForwardPitch : BackwardPitch);

    const auto step = [self = Ref(this), from = mList->LocalPosition().x, target](float t) {
        self->MoveTo(std::lerp(from, OffsetOf(target), Vor::Assets->StageViewScroll.Evaluate(t)));
    };
    KExtenstion::FloatLerp(mScreen, 0, 1, SlideSec, step, Bind(this, &PageSlider::SetScrollView, target));
}

void PageSlider::OnBackgroundDragStart() {
    mDragStartX = mList->LocalPosition().x;
}

void PageSlider::OnBackgroundDrag(Vec2 delta) {
    if (CanDrag && !CanDrag()) return;
    // Turns screen pixels into list units: on a screen 1920 wide, 10 pixels move the list by about
    // 6.7.
    MoveTo(mList->LocalPosition().x + delta.x * ViewWidth / float(Screen::Width()));
}

void PageSlider::OnBackgroundDragEnd() {
    if (CanDrag && !CanDrag()) return;
    const float dragged = mList->LocalPosition().x - mDragStartX;
    // Dragging left by 200 gives 1 - 0, the next page; right by 200 gives -1; 100 either way gives
    // 0, which slides the page back.
    OnScrollViewButton(int(dragged < -DragToTurn) - int(dragged > DragToTurn));
}

} // namespace Vorlane

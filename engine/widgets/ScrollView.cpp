/*
 * Scrolls by moving the children, and measures their bounds afresh whenever it needs to know how
 * far they may go. Drags move the content at once and are summed up for OnLateUpdate, which makes
 * a velocity of them. Without a drag, that method plays out a glide set by SpringBy, or else lets
 * Coast use up the velocity and draw the content back from beyond an end. A glide and a velocity
 * replace each other: starting a glide clears the velocity, and MoveRelative clears both.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/scene/BehaviourType.h"
#include "engine/widgets/touch/TouchArea.h"

namespace Flint {
namespace {

/// Rates are per second.
constexpr float Friction = 3.5f;
constexpr float FrictionPastEnd = 30;
constexpr float ReturnStrength = 13;
constexpr float VelocityFollow = 25;
constexpr float WheelStrength = 16;

constexpr float WheelStep = 80;
constexpr float DragPastEnd = 0.4f;
constexpr float RestingSpeed = 6;
constexpr float RestingDistance = 0.05f;
constexpr float BarWidth = 4;
constexpr float ShortestBar = 28;

/// The part of a gap that closes in this frame.
float Closing(float rate) {
    // Exponential, so that two short frames close as much as one of their total length. A rate of
    // 13 closes about 19% in 1/60 s.
    return 1 - std::exp(-rate * Time::Delta());
}

} // namespace

FLINT_REGISTER(ScrollView);

void ScrollView::OnCreate() {
    Object().GetOrAdd<TouchArea>();
}

Rect ScrollView::ContentBounds() {
    const Rect content = BoundsOf(Object(), Object()).value_or(Rect());
    // The padding counts along the scrolling axis only.
    Vec2 padding;
    padding[AxisIndex()] = Padding;
    return Rect::FromCorners(content.Min() - padding, content.Max() + padding);
}

bool ScrollView::Shows(SceneObject& item) {
    const std::optional<Rect> bounds = item.ActiveInHierarchy() ? BoundsOf(item, Object()) : std::nullopt;
    const Rect view = LocalRect();
    // The overlap must have some extent on both axes; an item that just touches the edge is not
    // shown.
    return bounds && glm::all(glm::lessThan(glm::max(bounds->Min(), view.Min()), glm::min(bounds->Max(), view.Max())));
}

ScrollView::Play ScrollView::CurrentPlay() {
    if (!BoundsOf(Object(), Object())) return {};
    const int axis = AxisIndex();
    const Rect view = LocalRect();
    const Rect content = ContentBounds();
    // The moves that would bring each end of the content to the same end of the view. A view from
    // -100 to 100 with content from -300 to 100 gives 200 and 0, so the play is 0 to 200.
    const float toLowEnd = view.Min()[axis] - content.Min()[axis];
    const float toHighEnd = view.Max()[axis] - content.Max()[axis];
    if (toHighEnd <= toLowEnd) return {toHighEnd, toLowEnd};
    // Content shorter than the view gets a single allowed place: from -20 to 30 in that view,
    // starting at the top, it has to move by 70.
    const float toStart = std::lerp(toLowEnd, toHighEnd, ShareOf(Start)[axis]);
    return {toStart, toStart};
}

void ScrollView::Shift(float distance) {
    // Nothing is clamped here; the callers decide how far the content may go.
    Vec3 move;
    move[AxisIndex()] = distance;
    for (const Ref<SceneObject>& child : Object().Children())
        child->SetLocalPosition(child->LocalPosition() + move);
}

void ScrollView::ResetPosition() {
    const Play play = CurrentPlay();
    // A start at the high end, right or top, takes the least move; one at the low end takes the
    // most.
    MoveRelative(Vec2(std::lerp(play.Most, play.Least, ShareOf(Start)[AxisIndex()])));
}

void ScrollView::MoveRelative(Vec2 delta) {
    mVelocity = mSpringRemaining = 0;
    Shift(delta[AxisIndex()]);
}

void ScrollView::SpringBy(Vec2 delta, float strength) {
    mVelocity = 0;
    mSpringRemaining = delta[AxisIndex()];
    mSpringStrength = strength;
}

void ScrollView::OnDragStart() {
    // A move of nothing, for its side effect: taking hold of the content stops its glide and
    // momentum.
    MoveRelative({});
    mDragging = true;
}

void ScrollView::OnDrag(Vec2 delta) {
    const float move = delta[AxisIndex()] / Canvas::PixelsPerUnit();
    const Play play = CurrentPlay();
    // The part of the move within the play is followed in full, the rest at 0.4: with 200 left, a
    // drag of 250 moves 220. Including 0 in the range lets content that is already past an end be
    // pulled back freely, but out further only with resistance.
    const float free = std::clamp(move, std::min(play.Least, 0.f), std::max(play.Most, 0.f));
    Shift(free + (move - free) * DragPastEnd);
    mDraggedThisFrame += move;
}

void ScrollView::OnWheel(Vec2 notches) {
    const float move = (Horizontal ? notches.y - notches.x : -notches.y) * WheelStep;
    // SpringBy replaces the glide under way, so what remains of it is added first. Quick notches
    // thus add up, and the clamp ends them at the end of the content.
    SpringBy(Vec2(CurrentPlay().Clamp(mSpringRemaining + move)), WheelStrength);
}

void ScrollView::OnLateUpdate() {
    const float dragged = std::exchange(mDraggedThisFrame, 0);
    // The second condition catches a drag that ended before this update, so its last movement
    // still counts towards the velocity.
    if (mDragging || dragged != 0) {
        // Follows the drag's speed smoothly. Holding still feeds in zeros, so letting go after a
        // pause does not fling the content.
        if (Time::Delta() > 0) mVelocity = std::lerp(mVelocity, dragged / Time::Delta(), Closing(VelocityFollow));
    } else if (mSpringRemaining != 0) {
        // The last bit is taken in one step; an exponential approach alone would take far longer
        // to reach the 0 that ends the glide.
        const float step =
            mSpringRemaining * (std::abs(mSpringRemaining) < RestingDistance ? 1 : Closing(mSpringStrength));
        mSpringRemaining -= step;
        Shift(step);
    } else {
        Coast();
    }
}

void ScrollView::Coast() {
    // 0 while the content is within its play, otherwise the shortest move back into it.
    const float wayBack = CurrentPlay().Clamp(0);
    const bool isPastEnd = std::abs(wayBack) > RestingDistance;
    mVelocity *= 1 - Closing(isPastEnd ? FrictionPastEnd : Friction);
    if (std::abs(mVelocity) < RestingSpeed) mVelocity = 0;
    // Momentum and the pull back act together, so a fling can overshoot an end while the strong
    // friction there soon stops it.
    if (mVelocity != 0 || isPastEnd) Shift(mVelocity * Time::Delta() + wayBack * Closing(ReturnStrength));
}

std::optional<Rect> ScrollView::Bar() {
    // A clear bar spares measuring the content.
    const Play play = BarColor.a > 0 ? CurrentPlay() : Play();
    const float travel = play.Most - play.Least;
    if (travel < 1) return {};

    const int axis = AxisIndex();
    const Rect view = LocalRect();
    const float room = view.Size()[axis];
    Vec2 size(BarWidth);
    // The bar is to the view as the view is to the content: 200 of 400 units give a bar of 100.
    size[axis] = std::max(room * room / (room + travel), ShortestBar);
    Vec2 corner(view.Max().x - BarWidth, view.y);
    // `Most` is how far the content can still move up or right, so at the top the bar is at the
    // top. The clamp holds it inside the view while the content is past an end.
    corner[axis] = view.Min()[axis] + (room - size[axis]) * std::clamp(play.Most / travel, 0.f, 1.f);
    return Rect::FromCorners(corner, corner + size);
}

void ScrollView::Build(std::vector<Patch>& patches) {
    if (const auto bar = Bar()) patches.push_back(SolidPatch(*bar, BarColor));
}

} // namespace Flint

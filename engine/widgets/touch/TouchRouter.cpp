/*
 * Follows each finger from press to lift and sends what it does to the listeners of the touched
 * object. Press makes an entry in mFingers, Move may turn it into a drag, and Lift ends it and may
 * pass it on to Click. An entry keeps the pressed and the dragged object apart, as a drag may
 * belong to a parent.
 */
#include "engine/widgets/touch/TouchRouter.h"

#include "engine/scene/Scene.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetOrder.h"
#include "engine/widgets/touch/TouchArea.h"
#include "engine/widgets/touch/TouchListener.h"

namespace Flint {
namespace {

template <class... Args>
void Tell(const Ref<SceneObject>& object, void (TouchListener::*message)(Args...), Args... args) {
    // A null object is skipped, so callers need not check for one.
    if (object) object->Send<TouchListener>([&](TouchListener& listener) { (listener.*message)(args...); });
}

Ref<SceneObject> DragTakerFrom(Ref<SceneObject> object) {
    for (; object; object = object->Parent()) {
        bool takes = false;
        object->Send<TouchListener>([&](TouchListener& listener) { takes = takes || listener.TakesDrags(); });
        if (takes) break;
    }
    return object;
}

} // namespace

TouchRouter& TouchRouter::Get() {
    return Scene::System<TouchRouter>();
}

Ref<TouchArea> TouchRouter::AreaAt(Vec2 screenPoint) const {
    if (!mCamera || !mCamera->Running()) return nullptr;
    const Vec2 world = mCamera->ToWorld(screenPoint);
    const std::vector<WidgetOrder::Entry> entries = WidgetOrder::Of(mCamera->Root());
    // Walked from the back, since the last entry is drawn on top.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        auto* area = dynamic_cast<TouchArea*>(entry->Item);
        const std::optional<Rect>& clip = entry->Clip;
        if (area && (!clip || clip->Contains(world)) && area->Contains(screenPoint)) return area;
    }
    return nullptr;
}

Ref<SceneObject> TouchRouter::ObjectAt(Vec2 screenPoint) const {
    const Ref<TouchArea> area = AreaAt(screenPoint);
    return area ? &area->Object() : nullptr;
}

void TouchRouter::OnInput() {
    for (const Touch& touch : Input::Touches()) {
        mPosition = touch.position;
        if (touch.phase == TouchPhase::Began) Press(touch);
        const auto finger = mFingers.find(touch.finger);
        // A finger that came down on nothing, or on an object already held, has no entry and is
        // ignored until it lifts.
        if (finger == mFingers.end()) continue;
        if (touch.delta != Vec2()) Move(finger->second, touch);
        // The entry leaves the map before listeners hear of the lift, so the object can be pressed
        // again.
        if (touch.Lifted()) Lift(mFingers.extract(finger).mapped(), touch);
    }
    if (Input::Wheel() != Vec2())
        Tell(DragTakerFrom(ObjectAt(Input::WheelPosition())), &TouchListener::OnWheel, Input::Wheel());
}

void TouchRouter::Press(const Touch& touch) {
    const Ref<SceneObject> object = ObjectAt(touch.position);
    const auto holdsIt = [&](const auto& other) { return other.second.Pressed == object; };
    if (!object || std::ranges::any_of(mFingers, holdsIt)) return;
    mFingers[touch.finger] = {touch.position, object};
    Tell(object, &TouchListener::OnPress, true);
}

void TouchRouter::Move(Finger& finger, const Touch& touch) {
    if (finger.HasMoved) return Tell(finger.Dragged, &TouchListener::OnDrag, touch.delta);
    // Until the finger passes the threshold, its movement is kept back and it can still click.
    if (glm::distance(touch.position, finger.Start) < DragThreshold * Canvas::PixelsPerUnit()) return;

    finger.HasMoved = true;
    const Ref<SceneObject> taker = DragTakerFrom(finger.Pressed);
    // Without a taker the press stands, and lifting over the same object still clicks.
    if (!taker) return;
    // Clearing Pressed keeps Lift from sending a second release or a click.
    if (taker != finger.Pressed) Tell(std::exchange(finger.Pressed, nullptr), &TouchListener::OnPress, false);
    // An object is dragged by one finger at a time.
    if (std::ranges::any_of(mFingers, [&](const auto& other) { return other.second.Dragged == taker; })) return;

    finger.Dragged = taker;
    Tell(taker, &TouchListener::OnDragStart);
    // The first drag covers the whole way from the start, so the distance below the threshold is
    // not lost.
    Tell(taker, &TouchListener::OnDrag, touch.position - finger.Start);
}

void TouchRouter::Lift(const Finger& finger, const Touch& touch) {
    Tell(finger.Dragged, &TouchListener::OnDragEnd);
    Tell(finger.Pressed, &TouchListener::OnPress, false);
    // A touch that was cancelled rather than ended releases but does not click.
    const bool clicks = touch.phase == TouchPhase::Ended && finger.Pressed && !finger.Dragged;
    if (clicks && ObjectAt(touch.position) == finger.Pressed) Click(finger.Pressed);
}

void TouchRouter::Click(const Ref<SceneObject>& object) {
    const bool isSecond = object == mLastClicked && Time::Now() - mLastClickTime <= DoubleClickSeconds;
    // Forgetting the object after a second click makes a third quick one start a new pair.
    mLastClicked = isSecond ? nullptr : object;
    mLastClickTime = Time::Now();
    Tell(object, &TouchListener::OnClick);
    if (isSecond) Tell(object, &TouchListener::OnDoubleClick);
}

} // namespace Flint

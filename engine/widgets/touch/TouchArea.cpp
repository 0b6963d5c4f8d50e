/*
 * Works out the rectangle that takes touches, in the object's own space, and compares it with
 * screen points by way of the current camera.
 */
#include "engine/widgets/touch/TouchArea.h"

#include "engine/scene/BehaviourType.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetCamera.h"

namespace Flint {

FLINT_REGISTER(TouchArea);

Rect TouchArea::LocalRect() const {
    Rect rect = Rect::FromCorners(-Size / 2.f, Size / 2.f);
    if (Size == Vec2()) {
        const Ref<Widget> widget = Object().Get<Widget>();
        // With neither a widget nor bounds, an empty rectangle is left, which the padding still
        // enlarges.
        rect = widget ? widget->LocalRect() : Widget::BoundsOf(Object(), Object()).value_or(Rect());
    }
    return Rect::FromCorners(rect.Min() - Padding, rect.Max() + Padding);
}

bool TouchArea::Contains(Vec2 screenPoint) const {
    const Vec3 scale = Object().WorldScale();
    // A flattened object has no inverse transform to bring the point back.
    if (scale.x * scale.y == 0) return false;
    const Vec2 world = WidgetCamera::Current()->ToWorld(screenPoint);
    return LocalRect().Contains(Object().InverseTransformPoint({world, Object().Position().z}));
}

Rect TouchArea::ScreenRect() const {
    const Rect rect = LocalRect();
    // Takes the box around the transformed corners, so for a turned object it covers more than
    // Contains accepts.
    const Bounds world = Bounds::FromCorners({rect.Min(), 0}, {rect.Max(), 0}).Transformed(Object().LocalToWorld());
    const Ref<WidgetCamera> camera = WidgetCamera::Current();
    return Rect::FromCorners(camera->ToScreen(world.Min()), camera->ToScreen(world.Max()));
}

} // namespace Flint

/*
 * Places a widget's rectangle and caches its patches. Patches hashes the base fields with whatever
 * AddState adds, and calls Build only when the result differs from the last one, which Revision
 * then reports.
 */
#include "engine/widgets/Widget.h"

#include "engine/render/Texture.h"
#include "engine/scene/BehaviourType.h"
#include "engine/widgets/paint/Atlas.h"

namespace Flint {

FLINT_REGISTER(Widget);
FLINT_REGISTER(WidgetLook);

Rect Widget::LocalRect() {
    const Vec2 size = Measure();
    const Vec2 min = Offset - size * ShareOf(Pivot);
    return Rect::FromCorners(min, min + size);
}

std::optional<Rect> Widget::BoundsOf(SceneObject& object, const SceneObject& space) {
    const Mat4 intoSpace = space.WorldToLocal();
    std::optional<Bounds> all;
    for (const Ref<Widget>& widget : object.GetAllInChildren<Widget>()) {
        const Rect rect = widget->LocalRect();
        // The object that defines the space is not counted in its own bounds.
        if (!widget->Enabled() || rect.Size() == Vec2() || &widget->Object() == &space) continue;
        const Bounds own = Bounds::FromCorners({rect.Min(), 0}, {rect.Max(), 0})
                               .Transformed(intoSpace * widget->Object().LocalToWorld());
        // Starting from the first box keeps the space's origin from being counted in.
        if (!all) all = own;
        all->Encapsulate(own);
    }
    return all ? std::optional(Rect::FromCorners(all->Min(), all->Max())) : std::nullopt;
}

const std::vector<Patch>& Widget::Patches() {
    Fingerprint state;
    // The canvas scale and the atlas generation are included because patches depend on both
    // without any field changing.
    AddState(state.Add(GrownSize(), Pivot, Offset, Tint, Canvas::PixelsPerUnit(), Atlas::Shared().Generation()));
    if (std::exchange(mRevision, state.Value()) != state.Value()) {
        mPatches.clear();
        Build(mPatches);
    }
    return mPatches;
}

void Widget::Prepare(SceneObject& object) {
    for (const Ref<Widget>& widget : object.GetAllInChildren<Widget>(Among::All))
        widget->Patches();
}

Patch Widget::SolidPatch(const Rect& area, Color color) {
    constexpr int Side = 4;
    const Atlas::Region& white =
        Atlas::Shared().Find(0, [] { return Atlas::Picture{Image(Side, Side, {255, 255, 255, 255})}; });
    // All corners read the centre of the white square, so smoothing never reaches its neighbours
    // in the atlas.
    const Vec2 middle = white.Uv(Vec2(Side) / 2.f);
    Patch patch(white.Page, area, Rect::FromCorners(middle, middle), color);
    patch.Plain = true;
    return patch;
}

} // namespace Flint

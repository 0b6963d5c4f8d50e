/*
 * Flattens the tree below a root into one list from back to front. Walk goes down depth first and
 * hands its state on by value, so what an object adds reaches its own behaviours and those below
 * it, but not its siblings. Sorting by depth comes last.
 */
#include "engine/widgets/WidgetOrder.h"

#include "engine/render/Renderer.h"
#include "engine/widgets/Panel.h"

namespace Flint::WidgetOrder {
namespace {

constexpr float Invisible = 0.004f;

void Enter(Panel& panel, Entry& state) {
    state.OwningPanel = &panel;
    state.Depth = panel.Depth.value_or(state.Depth);
    if (!panel.Clip) return;

    const Rect local = panel.LocalRect();
    const Bounds world =
        Bounds::FromCorners({local.Min(), 0}, {local.Max(), 0}).Transformed(panel.Object().LocalToWorld());
    const Rect own = Rect::FromCorners(world.Min(), world.Max());
    // Without an outer clip the panel's own box stands in for it, and the overlap leaves that box
    // as it is. Otherwise 0 to 10 inside 5 to 20 leaves 5 to 10.
    const Rect outer = state.Clip.value_or(own);
    state.Clip = Rect::FromCorners(glm::max(own.Min(), outer.Min()), glm::min(own.Max(), outer.Max()));
}

void Inherit(Behaviour& behaviour, Entry& state) {
    if (auto* widget = dynamic_cast<Widget*>(&behaviour)) {
        state.Tint.a *= widget->Alpha;
        if (auto* panel = dynamic_cast<Panel*>(widget)) Enter(*panel, state);
    } else if (const auto* look = dynamic_cast<WidgetLook*>(&behaviour)) {
        state.Tint = state.Tint * look->Tint;
        state.Shift += look->Shift;
    }
}

bool StandsInFront(const Ref<SceneObject>& object) {
    const Ref<Widget> widget = object->Get<Widget>();
    return !widget || !widget->Behind;
}

void Walk(SceneObject& object, Entry state, std::vector<Entry>& entries) {
    if (!object.ActiveSelf()) return;
    std::vector<Ref<Behaviour>> behaviours = object.GetAll();
    // A behaviour that is not running passes nothing on either, yet the children are still walked.
    std::erase_if(behaviours, [](const auto& behaviour) { return !behaviour->Running(); });
    // All behaviours add to the state before any is listed, so a look also tints a widget that
    // comes before it on the object.
    for (const Ref<Behaviour>& behaviour : behaviours)
        Inherit(*behaviour, state);

    // Models cannot fade with a panel, but they still need their place in the order.
    const bool isVisible = state.Tint.a >= Invisible;
    const std::vector<Ref<SceneObject>> children = object.Children();
    for (const Ref<SceneObject>& child : children) {
        if (!StandsInFront(child)) Walk(*child, state, entries);
    }
    for (const Ref<Behaviour>& behaviour : behaviours) {
        state.Item = behaviour.Get();
        if (isVisible || dynamic_cast<Renderer*>(state.Item)) entries.push_back(state);
    }
    for (const Ref<SceneObject>& child : children) {
        if (StandsInFront(child)) Walk(*child, state, entries);
    }
}

} // namespace

std::vector<Entry> Of(SceneObject& root) {
    std::vector<Entry> entries;
    Walk(root, {}, entries);
    // Being stable, the sort keeps the order of the walk among entries of equal depth.
    std::ranges::stable_sort(entries, {}, &Entry::Depth);
    return entries;
}

} // namespace Flint::WidgetOrder

#pragma once

#include "engine/scene/Behaviour.h"

/// What stands on the canvas, from the back to the front. Drawing and touches go by this one order.
namespace Flint::WidgetOrder {

/// A running behaviour with what it takes over from the objects above it.
struct Entry {
    Behaviour* Item = nullptr;
    const Behaviour* OwningPanel = nullptr;
    int Depth = 0;
    /// In the world.
    std::optional<Rect> Clip;
    Color Tint;
    Vec2 Shift;
};

/// The behaviours on and below `root`, less those that have faded out. For use at once.
std::vector<Entry> Of(SceneObject& root);

} // namespace Flint::WidgetOrder

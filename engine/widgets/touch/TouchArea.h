#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace Flint {

/// The collider of the canvas: a rectangle that takes touches for its object's `TouchListener`s and keeps them from
/// what is drawn beneath. Disabled, it lets them through.
class TouchArea : public Behaviour {
public:
    /// About the origin. Zero takes the rectangle of the object's first widget, or else the box around all below.
    Vec2 Size;
    /// Added on every side.
    float Padding = 0;

    Rect LocalRect() const;
    /// Whatever covers or clips it.
    bool Contains(Vec2 screenPoint) const;
    Rect ScreenRect() const;

    FLINT_BEHAVIOUR(TouchArea, Behaviour, Size, Padding)
};

} // namespace Flint

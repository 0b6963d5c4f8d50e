#pragma once

#include "engine/core/Math.h"

#include <boost/describe/enum.hpp>

namespace Flint {

/// Nine points of a rectangle.
BOOST_DEFINE_ENUM_CLASS(Pivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

/// From (0, 0) at the bottom left to (1, 1) at the top right.
Vec2 ShareOf(Pivot pivot);

/// The plane that widgets are laid out on: 1280 x 720 units about its centre, grown along one axis to the shape of
/// the screen. One unit of the canvas is one unit of the world.
namespace Canvas {

inline const Vec2 DesignSize{1280, 720};

float PixelsPerUnit();
Vec2 Size();
/// By how much the canvas is larger than its design.
Vec2 Surplus();
/// The nearest length that is a whole number of pixels.
Vec2 Snapped(Vec2 units);

} // namespace Canvas
} // namespace Flint

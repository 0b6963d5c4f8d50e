/*
 * Scales the design by the tighter screen axis; the other axis gets the surplus. At 2560 x 1080,
 * min(2, 1.5) = 1.5 pixels a unit.
 */
#include "engine/widgets/Canvas.h"

#include "engine/host/Screen.h"

namespace Flint {

Vec2 ShareOf(Pivot pivot) {
    // Relies on the order of the enum: Right is 5, so row 1, column 2, which gives (1, 0.5).
    const auto [row, column] = std::div(int(pivot), 3);
    return Vec2(column, 2 - row) / 2.f;
}

namespace Canvas {

float PixelsPerUnit() {
    const Vec2 fit = Screen::Size() / DesignSize;
    return std::min(fit.x, fit.y);
}

Vec2 Size() {
    return Screen::Size() / PixelsPerUnit();
}

Vec2 Surplus() {
    return Size() - DesignSize;
}

Vec2 Snapped(Vec2 units) {
    return glm::floor(units * PixelsPerUnit() + 0.5f) / PixelsPerUnit();
}

} // namespace Canvas
} // namespace Flint

/*
 * Cuts, colours and leans a convex polygon that starts as a rectangle. A cut blends position,
 * texture coordinate and tint alike at each new corner, so the picture stays in place on what is
 * left.
 */
#include "engine/widgets/paint/Patch.h"

#include <algorithm>

namespace Flint {

Patch::Patch(std::shared_ptr<Texture> texture, const Rect& area, const Rect& uv, Color tint)
    : mTexture(std::move(texture)) {
    const Vec2 shares[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (size_t i = 0; i < mCount; ++i)
        mCorners[i] = {area.Min() + area.Size() * shares[i], uv.Min() + uv.Size() * shares[i], tint};
}

void Patch::Cut(Vec2 point, Vec2 normal) {
    const auto depth = [&](const Corner& corner) { return glm::dot(corner.Position - point, normal); };
    // A patch that is already empty also returns here.
    if (std::ranges::all_of(Corners(), [&](const Corner& corner) { return depth(corner) >= 0; })) return;

    const auto before = mCorners;
    const size_t count = std::exchange(mCount, 0);
    const auto keep = [this](const Corner& corner) {
        if (mCount < MostCorners) mCorners[mCount++] = corner;
    };
    for (size_t i = 0; i < count; ++i) {
        const Corner& from = before[i];
        const Corner& to = before[(i + 1) % count];
        if (depth(from) >= 0) keep(from);
        // No crossing when both ends lie on one side or one lies on the line; a corner on the line
        // is kept once, in its own turn.
        if (depth(from) * depth(to) >= 0) continue;
        // Depths of 3 and -1 give 0.75. The normal's length cancels out, so it need not be 1.
        const float t = depth(from) / (depth(from) - depth(to));
        keep({glm::mix(from.Position, to.Position, t), glm::mix(from.Uv, to.Uv, t), Mix(from.Tint, to.Tint, t)});
    }
    if (mCount < 3) mCount = 0;
}

void Patch::CutTo(const Rect& area) {
    Cut(area.Min(), {1, 0});
    Cut(area.Min(), {0, 1});
    Cut(area.Max(), {-1, 0});
    Cut(area.Max(), {0, -1});
}

// Replaces the tints that the corners had; heights outside the range take the nearer end's colour.
void Patch::Shade(float top, Color atTop, float bottom, Color atBottom) {
    if (top <= bottom) return;
    for (Corner& corner : Corners())
        corner.Tint = Mix(atBottom, atTop, std::clamp((corner.Position.y - bottom) / (top - bottom), 0.f, 1.f));
}

void Patch::Slant(float degrees, float pivot) {
    const float lean = std::tan(glm::radians(degrees));
    for (Corner& corner : Corners())
        corner.Position.x += (corner.Position.y - pivot) * lean;
}

} // namespace Flint

#pragma once

#include "engine/core/Math.h"

#include <array>
#include <memory>
#include <span>

namespace Flint {

class Texture;

/// A convex piece of a widget's picture. It starts as a rectangle; fills and clip areas cut it down.
class Patch {
public:
    struct Corner {
        Vec2 Position;
        Vec2 Uv;
        Color Tint;
    };

    Patch(std::shared_ptr<Texture> texture, const Rect& area, const Rect& uv, Color tint);

    const std::shared_ptr<Texture>& Source() const { return mTexture; }
    /// Whether its picture is opaque all over, so that an opaque tint hides whatever lies under it.
    bool Solid = false;
    /// Whether all that it shows of its picture is opaque white, so that its tint alone colours it.
    bool Plain = false;
    /// Clockwise; none when all has been cut away.
    std::span<Corner> Corners() { return {mCorners.data(), mCount}; }
    std::span<const Corner> Corners() const { return {mCorners.data(), mCount}; }

    /// Keeps what lies on the side of the line through `point` that `normal` points to.
    void Cut(Vec2 point, Vec2 normal);
    void CutTo(const Rect& area);
    /// Colours the corners by their height.
    void Shade(float top, Color atTop, float bottom, Color atBottom);
    /// Leans the patch to the right about the height `pivot`.
    void Slant(float degrees, float pivot);

    /// Each cut adds a corner at most: two of a radial fill, four of a clip area and four of the part that a cover
    /// leaves uncovered.
    static constexpr size_t MostCorners = 14;

private:
    std::shared_ptr<Texture> mTexture;
    std::array<Corner, MostCorners> mCorners;
    size_t mCount = 4;
};

} // namespace Flint

#pragma once

#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace Flint {

/// The bare geometry of one primitive in its own space: points, and convex faces that go round clockwise as seen from
/// the front. Faces and points remember their place in the primitive's grid, by which they are painted and skinned.
struct Surface {
    static constexpr int Cap = -1;

    struct Point {
        Vec3 position;
        int row = 0;
        float alpha = 1;
        std::optional<Vec2> uv;
    };

    struct Face {
        std::vector<int> corners;
        int row = 0;
        int column = 0;
    };

    std::vector<Point> points;
    std::vector<Face> faces;
    /// Whether it encloses something, so that nobody sees its back.
    bool solid = false;

    /// As long as twice the face's area.
    Vec3 AreaNormal(const Face& face) const;
    void Transform(const Mat4& matrix);
    void TurnInsideOut();
    /// Turns each face so that it looks the given way.
    void FaceTowards(Vec3 direction);
};

/// The primitives that models are made of.
namespace Surfaces {

using Rows = std::vector<std::vector<Vec3>>;

/// One cross-section of a lathe: the section scaled by `radius` (x, z) and moved to `centre`.
struct Ring {
    Vec3 centre;
    Vec2 radius;
};

/// Quads between neighbouring rows of one length. `closed` joins the last column to the first.
Surface Grid(const Rows& rows, bool closed);
/// A closed grid that looks outwards, whichever way its rows run.
Surface Hull(const Rows& rows, bool caps);

/// A regular section with a flat side to the front.
std::vector<Vec2> RoundSection(int sides);
Rows LatheRows(std::span<const Ring> rings, std::span<const Vec2> section);

Surface Box(Vec3 size, float bevel, Vec2 taper);
Surface Ball(float radius, int sides);
/// `bevel` is how far the rim is cut back: x in the outline's plane, y in depth.
Surface Extrusion(std::vector<Vec2> outline, float depth, Vec2 bevel);
/// The last radius serves the rest of the path. `squash` flattens it from front to back.
Surface Tube(std::span<const Vec3> path, std::span<const float> radii, int sides, float squash, bool caps);

/// These lie in the x-y plane.
Surface Polygon(std::vector<Vec2> outline);
Surface Strokes(std::span<const Vec2> path, float width);
Surface Halo(Vec2 radius, float inner);
Surface Quad(Vec2 size);

/// The piece of `under`'s front (or back) that a convex outline covers, lifted off it.
Surface Decal(const Surface& under, std::vector<Vec2> outline, float lift, bool back);
/// A thin line just above the middle of each column of a grid.
Surface Pinstripes(const Surface& under);

} // namespace Surfaces
} // namespace Flint

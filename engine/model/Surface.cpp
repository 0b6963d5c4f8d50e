/*
 * Builds the point and face geometry of shapes, and cuts decals and stripes out of finished
 * surfaces. Most solids are described as rows of points of equal length, which Grid joins into
 * quads and Hull closes with caps. Flat outlines are put in counter-clockwise order first, since
 * the triangulation, the bevel and the clipping all take the inside to be on the left. The corner
 * order of a face sets the direction of its AreaNormal, so whatever mirrors a surface must also
 * reverse its faces.
 */
#include "engine/model/Surface.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace Flint {

// Sums the cross products of a fan of triangles around the first corner. The length is twice the
// area, 2 for a unit square, so big faces weigh more where normals are added up. A bent face gets
// an averaged direction.
Vec3 Surface::AreaNormal(const Face& face) const {
    const auto corner = [&](size_t i) { return points[face.corners[i]].position; };
    Vec3 normal;
    for (size_t i = 2; i < face.corners.size(); ++i)
        normal += glm::cross(corner(i - 1) - corner(0), corner(i) - corner(0));
    return normal;
}

void Surface::Transform(const Mat4& matrix) {
    for (Point& point : points)
        point.position = MultiplyPoint(matrix, point.position);
    // A mirroring matrix, such as a scale of -1 along x, reverses the sense of every corner order,
    // and the normals would end up pointing inwards.
    if (glm::determinant(Mat3(matrix)) < 0) TurnInsideOut();
}

void Surface::TurnInsideOut() {
    // The first corner stays, so that a bent quad folds along the same diagonal from both sides.
    for (Face& face : faces)
        std::reverse(face.corners.begin() + 1, face.corners.end());
}

// Judges each face by itself, unlike TurnInsideOut, so it also suits surfaces whose faces
// disagree. Faces exactly edge-on to the direction stay as they are.
void Surface::FaceTowards(Vec3 direction) {
    for (Face& face : faces) {
        if (glm::dot(AreaNormal(face), direction) < 0) std::reverse(face.corners.begin() + 1, face.corners.end());
    }
}

namespace Surfaces {
namespace {

using Triangle = std::array<int, 3>;

// Positive when b points to the left of a, negative when to the right, and 0 when they are
// parallel.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Puts an outline in the order in which its inside lies to the left.
void MakeCounterClockwise(std::vector<Vec2>& outline) {
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i)
        area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    // The sum is twice the signed area. (0,0) (0,1) (1,1) (1,0) gives -2, which means clockwise,
    // and is reversed.
    if (area < 0) std::ranges::reverse(outline);
}

bool IsEar(std::span<const Vec2> outline, std::span<const int> left, Triangle ear) {
    const Vec2 a = outline[ear[0]], b = outline[ear[1]], c = outline[ear[2]];
    // The tip must bend to the left. A hollow corner is no ear, and neither is one on a straight
    // line, whose triangle would be empty.
    if (Cross(b - a, c - b) <= 0) return false;
    return std::ranges::none_of(left, [&](int index) {
        const Vec2& p = outline[index];
        // Compares positions, not indices, so a second point at the same place as a corner does
        // not block the ear. Points on an edge of the triangle do block it.
        return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
               Cross(a - c, p - c) >= 0;
    });
}

/// Ear clipping. An outline that crosses itself has no ear in the end, and loses any corner instead.
std::vector<Triangle> Triangulate(std::span<const Vec2> outline) {
    std::vector<int> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<Triangle> triangles;
    // Each pass adds one triangle and removes one corner, so n corners give n - 2 triangles and
    // the loop must end. The triangles hold indices into the whole outline, which Extrusion relies
    // on when it shifts them to another row.
    while (left.size() >= 3) {
        const size_t count = left.size();
        const auto around = [&](size_t i) {
            return Triangle{left[(i + count - 1) % count], left[i], left[(i + 1) % count]};
        };
        size_t tip = 0;
        // The last corner is not tested: when no other is an ear, it is taken anyway.
        while (tip + 1 < count && !IsEar(outline, left, around(tip)))
            ++tip;
        triangles.push_back(around(tip));
        left.erase(left.begin() + std::ptrdiff_t(tip));
    }
    return triangles;
}

std::vector<Vec2> Inset(std::span<const Vec2> outline, float distance) {
    constexpr float SharpestMitre = 0.5f;
    // Turns the edge a quarter to the left, which is inwards for a counter-clockwise outline: an
    // edge along +x gives +y.
    const auto inward = [](Vec2 from, Vec2 to) { return Normalized({from.y - to.y, to.x - from.x, 0}); };
    std::vector<Vec2> inset;
    for (size_t i = 0, count = outline.size(); i < count; ++i) {
        const Vec3 before = inward(outline[(i + count - 1) % count], outline[i]);
        const Vec3 mitre = Normalized(before + inward(outline[i], outline[(i + 1) % count]));
        // Moving along the bisector by distance / cos keeps both edges at the wanted distance: at
        // a right angle, 0.1 becomes about 0.141. The lower bound on the cosine limits the move to
        // twice the distance, which takes effect at corners sharper than 60 degrees. One point
        // comes out for each that goes in, so that the rows of an extrusion still match.
        inset.push_back(outline[i] + Vec2(mitre) * (distance / std::max(SharpestMitre, glm::dot(mitre, before))));
    }
    return inset;
}

std::vector<Vec3> AtDepth(std::span<const Vec2> outline, float z) {
    std::vector<Vec3> row;
    for (const Vec2& point : outline)
        row.emplace_back(point, z);
    return row;
}

// Gives the face copies of its corners at the end of the point list, shared with no other face.
// The index must be taken before the push.
void AddFace(Surface& surface, std::span<const Surface::Point> corners, int row = 0, int column = 0) {
    Surface::Face& face = surface.faces.emplace_back(Surface::Face{{}, row, column});
    for (const Surface::Point& corner : corners) {
        face.corners.push_back(int(surface.points.size()));
        surface.points.push_back(corner);
    }
}

// For a closed surface this is six times the volume, positive when the faces look outwards. With a
// face left out, the sign would depend on where the origin lies.
float SignedVolume(const Surface& surface) {
    float volume = 0;
    for (const Surface::Face& face : surface.faces)
        volume += glm::dot(surface.AreaNormal(face), surface.points[face.corners[0]].position);
    return volume;
}

/// The part of a polygon that lies to the left of the line from `a` to `b`, seen along z.
std::vector<Surface::Point> Clip(std::span<const Surface::Point> polygon, Vec2 a, Vec2 b) {
    std::vector<Surface::Point> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Surface::Point& from = polygon[i];
        const Surface::Point& to = polygon[(i + 1) % polygon.size()];
        const float here = Cross(b - a, Vec2(from.position) - a), next = Cross(b - a, Vec2(to.position) - a);
        // A corner on the line is kept here, and the strict test below then adds no second point
        // in the same place. With distances 1 and -3, the crossing lies a quarter of the way
        // along. A polygon wholly to the right comes back empty.
        if (here >= 0) kept.push_back(from);
        if (here * next < 0) kept.push_back({glm::mix(from.position, to.position, here / (here - next))});
    }
    return kept;
}

} // namespace

// Needs at least one row, and all rows as long as the first, because the point at a row and column
// is found at row * width + column. Neighbouring faces share points. Three rows of four points
// give 6 faces when open and 8 when closed.
Surface Grid(const Rows& rows, bool closed) {
    Surface surface;
    const int width = int(rows.front().size());
    for (int row = 0; row < int(rows.size()); ++row) {
        for (const Vec3& position : rows[row])
            surface.points.push_back({position, row});
        for (int column = 0; row > 0 && column < (closed ? width : width - 1); ++column) {
            // The remainder leads from the last column back to the first; in an open grid, column
            // + 1 stays below width.
            const int first = (row - 1) * width + column, second = (row - 1) * width + (column + 1) % width;
            surface.faces.push_back({{first, second, second + width, first + width}, row - 1, column});
        }
    }
    return surface;
}

Surface Hull(const Rows& rows, bool caps) {
    Surface surface = Grid(rows, true);
    surface.solid = true;
    const int width = int(rows.front().size()), last = int(rows.size()) - 1;
    Surface::Face bottom{{}, 0, Surface::Cap}, top{{}, last - 1, Surface::Cap};
    for (int i = 0; i < width; ++i) {
        // The bottom runs against the order of the rows and the top runs with it, so that all
        // faces agree in sense and one test of the volume settles them together.
        bottom.corners.push_back(width - 1 - i);
        top.corners.push_back(last * width + i);
    }
    surface.faces.insert(surface.faces.end(), {bottom, top});
    // Rows may be listed upwards or downwards, so the sense is measured, not assumed. This needs
    // the closed shape, which is why unwanted caps are added first and then dropped from the end
    // of the list.
    if (SignedVolume(surface) < 0) surface.TurnInsideOut();
    if (!caps) surface.faces.resize(surface.faces.size() - 2);
    return surface;
}

std::vector<Vec2> RoundSection(int sides) {
    std::vector<Vec2> section;
    for (int i = 0; i < sides; ++i) {
        // The half step turns flat sides towards the axes: 4 sides have corners at 45, 135, 225
        // and 315 degrees. The radius reaches to the corners, so such a square is about 1.41 wide,
        // not 2.
        const float angle = (float(i) + 0.5f) / float(sides) * 2 * Pi;
        section.emplace_back(std::sin(angle), std::cos(angle));
    }
    return section;
}

Rows LatheRows(std::span<const Ring> rings, std::span<const Vec2> section) {
    Rows rows;
    for (const Ring& ring : rings) {
        auto& row = rows.emplace_back();
        // The section's y runs along z, so each ring lies level at the height of its centre.
        for (const Vec2& point : section)
            row.push_back(ring.centre + Vec3(point.x * ring.radius.x, 0, point.y * ring.radius.y));
    }
    return rows;
}

Surface Box(Vec3 size, float bevel, Vec2 taper) {
    const float top = size.y / 2;
    const Vec2 foot = Vec2(size.x, size.z) / 2.f, head = foot * taper;
    const auto ring = [bevel](float y, Vec2 half) -> std::vector<Vec3> {
        const float x = half.x, z = half.y, b = bevel;
        // Without a bevel, the eight points below would coincide in pairs and leave faces without
        // area.
        if (b == 0) return {{x, y, z}, {x, y, -z}, {-x, y, -z}, {-x, y, z}};
        return {{x - b, y, z},  {x, y, z - b},  {x, y, b - z},  {x - b, y, -z},
                {b - x, y, -z}, {-x, y, b - z}, {-x, y, z - b}, {b - x, y, z}};
    };
    if (bevel == 0) return Hull({ring(-top, foot), ring(top, head)}, true);
    // The end rings draw in by most of the bevel while the next ones keep the full size. With size
    // 2 and bevel 0.1, the half widths are 0.92 at y = -1, 1 at -0.9 and 0.9, and 0.92 at 1.
    const float inset = bevel * 0.8f;
    return Hull({ring(-top, foot - inset), ring(bevel - top, foot), ring(top - bevel, head), ring(top, head - inset)},
                true);
}

Surface Ball(float radius, int sides) {
    const auto ring = [radius](float y, float width) { return Ring{{0, y * radius, 0}, Vec2(width * radius)}; };
    // Two wide rings form a belt and two narrow ones the flat ends: radius 2 puts rings of radius
    // 0.8 at y = -2 and 2, and of 1.9 at -0.9 and 0.9.
    const Ring rings[] = {ring(-1, 0.4f), ring(-0.45f, 0.95f), ring(0.45f, 0.95f), ring(1, 0.4f)};
    return Hull(LatheRows(rings, RoundSection(sides)), true);
}

Surface Extrusion(std::vector<Vec2> outline, float depth, Vec2 bevel) {
    MakeCounterClockwise(outline);
    const float half = depth / 2;
    Rows rows{AtDepth(outline, bevel.y - half), AtDepth(outline, half - bevel.y)};
    if (bevel.x > 0) {
        const std::vector<Vec2> inset = Inset(outline, bevel.x);
        // The inset rows become the outermost ones, at the full depth, and the outline's own rows
        // lie bevel.y further in.
        rows.insert(rows.begin(), AtDepth(inset, -half));
        rows.push_back(AtDepth(inset, half));
    }
    Surface surface = Grid(rows, true);
    surface.solid = true;
    // Index of the first point in the last row: 15 for a bevelled outline of 5 points, which has 4
    // rows. The triangles of the outline fit the end rows too, as these keep its count and order.
    const int far = int((rows.size() - 1) * outline.size());
    for (const auto [a, b, c] : Triangulate(outline)) {
        // Reversed so that the near end faces -z; the far end keeps the order and faces +z.
        // Outline and rows have a known order, so no volume test is needed.
        surface.faces.push_back({{c, b, a}, 0, Surface::Cap});
        surface.faces.push_back({{a + far, b + far, c + far}, 0, Surface::Cap});
    }
    return surface;
}

Surface Tube(std::span<const Vec3> path, std::span<const float> radii, int sides, float squash, bool caps) {
    Rows rows;
    Vec3 front{0.013f, 0.02f, 1}; // off the axes, so that a path along one of them still has a front
    for (size_t i = 0; i < path.size(); ++i) {
        // Runs from the point before to the point after, so that the section at a bend stands
        // midway between the two directions. The ends use their one neighbour.
        const Vec3 along = Normalized(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0], Axis::Up);
        const Vec3 side = Normalized(glm::cross(along, front), Axis::Right);
        // Squares the front to the new direction and carries it to the next point. Starting afresh
        // at each point could twist the tube between sections.
        front = glm::cross(side, along);
        // The last radius goes on to the end: 0.2 and 0.1 on four points give 0.2, 0.1, 0.1, 0.1.
        // The list must not be empty.
        const float radius = radii[std::min(i, radii.size() - 1)];
        auto& row = rows.emplace_back();
        for (int k = 0; k < sides; ++k) {
            const float angle = float(k) / float(sides) * 2 * Pi;
            row.push_back(path[i] + (side * std::sin(angle) + front * (std::cos(angle) * squash)) * radius);
        }
    }
    return Hull(rows, caps);
}

Surface Polygon(std::vector<Vec2> outline) {
    MakeCounterClockwise(outline);
    Surface surface;
    for (const Vec3& position : AtDepth(outline, 0))
        surface.points.push_back({position});
    for (const auto [a, b, c] : Triangulate(outline))
        surface.faces.push_back({{c, b, a}});
    return surface;
}

Surface Strokes(std::span<const Vec2> path, float width) {
    constexpr float Overlap = 0.7f; // closes the notch where two strokes meet
    Surface surface;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        // Half the width long, so it serves both as the measure for the overlap and, turned a
        // quarter, as the offset to the sides. A width of 0.2 lengthens each stroke by 0.07 at
        // either end.
        const Vec3 along = Normalized({path[i + 1] - path[i], 0}) * (width / 2), across{-along.y, along.x, 0};
        const Vec3 from = Vec3(path[i], 0) - along * Overlap, to = Vec3(path[i + 1], 0) + along * Overlap;
        AddFace(surface, {{{from + across}, {to + across}, {to - across}, {from - across}}}, int(i));
    }
    return surface;
}

Surface Halo(Vec2 radius, float inner) {
    struct Stop {
        float distance, alpha;
    };
    const std::vector<Stop> disc{{0, 1}, {0.3f, 0.68f}, {0.62f, 0.17f}, {1, 0}};
    // Clear at both rims and brightest at 70 percent of the way out: an inner of 0.5 peaks at 0.85
    // of the radius.
    const std::vector<Stop> ring{{inner, 0}, {glm::mix(inner, 1.f, 0.7f), 1}, {1, 0}};
    const std::vector<Stop>& stops = inner > 0 ? ring : disc;

    Rows rows;
    for (const Stop& stop : stops) {
        auto& row = rows.emplace_back();
        for (const Vec2& direction : RoundSection(inner > 0 ? 20 : 12))
            row.emplace_back(direction * radius * stop.distance, 0);
    }
    Surface surface = Grid(rows, true);
    for (Surface::Point& point : surface.points)
        point.alpha = stops[point.row].alpha;
    return surface;
}

Surface Quad(Vec2 size) {
    const auto corner = [size](float u, float v) {
        // The texture coordinates run from 0 to 1 while the position is centred: a size of (2, 1)
        // reaches from (-1, -0.5) to (1, 0.5).
        return Surface::Point{{(Vec2(u, v) - 0.5f) * size, 0}, 0, 1, Vec2(u, v)};
    };
    Surface surface;
    AddFace(surface, {{corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)}});
    return surface;
}

Surface Decal(const Surface& under, std::vector<Vec2> outline, float lift, bool back) {
    constexpr float EdgeOn = 1e-6f;
    MakeCounterClockwise(outline);
    const float outward = back ? -1 : 1;
    Surface decal;
    decal.solid = true;
    for (const Surface::Face& face : under.faces) {
        // Takes the faces that look to +z, or to -z for the back. This z is twice the area seen
        // along z, so edge-on faces and specks drop out as well.
        if (under.AreaNormal(face).z * outward <= EdgeOn) continue;
        std::vector<Surface::Point> polygon;
        for (const int corner : face.corners)
            polygon.push_back({under.points[corner].position + Axis::Forward * (lift * outward)});
        // Cutting along each edge in turn leaves what lies left of all the edge lines, which is
        // the outline itself when it is convex. New points take their depth from the edge they
        // cut, so the decal follows the surface.
        for (size_t i = 0; i < outline.size(); ++i)
            polygon = Clip(polygon, outline[i], outline[(i + 1) % outline.size()]);
        if (polygon.size() >= 3) AddFace(decal, polygon);
    }
    return decal;
}

Surface Pinstripes(const Surface& under) {
    constexpr float HalfWidth = 0.0035f, Lift = 0.003f;
    Surface stripes;
    stripes.solid = true;
    for (const Surface::Face& face : under.faces) {
        // The caps of a plain box have four corners too, so the count alone would not leave them
        // out.
        if (face.column == Surface::Cap || face.corners.size() != 4) continue;
        const Vec3 lift = Normalized(under.AreaNormal(face)) * Lift;
        std::vector<Surface::Point> corners;
        for (const int index : face.corners) {
            const Surface::Point& corner = under.points[index];
            // Finds the corner's partner in the same row. A side face from Grid has two corners in
            // each of two rows; a face without such a pair would leave nothing to dereference.
            const int across = *std::ranges::find_if(
                face.corners, [&](int other) { return other != index && under.points[other].row == corner.row; });
            const Vec3 other = under.points[across].position;
            // Moves each corner to just beside the middle of its row edge, on its own side.
            // Corners at x = 0 and 1 go to 0.4965 and 0.5035, a stripe 0.007 wide from row to row
            // that keeps the corner order and so the facing.
            corners.push_back(
                {(corner.position + other) / 2.f + Normalized(corner.position - other) * HalfWidth + lift, corner.row});
        }
        AddFace(stripes, corners, face.row, face.column);
    }
    return stripes;
}

} // namespace Surfaces
} // namespace Flint

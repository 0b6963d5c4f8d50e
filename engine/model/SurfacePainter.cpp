/*
 * Turns a shape's faces into mesh triangles that carry colour, normals, glow and bone weights.
 * Paint is settled once for each face and looks once for each point, both in the shape's own
 * space, and only then are the points moved into the model. The element's expressions read the
 * position, row, column and normal from a shared set of variables, which are set just before each
 * evaluation. Front, stripes and back or lining go through the same step, one after another, into
 * the same mesh.
 */
#include "engine/model/SurfacePainter.h"

#include "engine/model/ModelSource.h"

#include <algorithm>

namespace Flint {
namespace {

/// Faces that meet at a sharper edge than this cosine are not smoothed into each other.
constexpr float CreaseCosine = 0.4f;
/// A lining never faces the light, so it glows a little to keep its colour.
constexpr float LiningGlow = 0.3f;

// Averages the neighbouring normals that lie within the crease limit, then leans the face's own
// normal towards that average by `amount`. On a box the normals of adjacent sides have a dot
// product of 0, below 0.4, so its edges stay hard even at full smoothing.
Vec3 Smoothed(Vec3 own, std::span<const Vec3> neighbours, float amount) {
    if (amount == 0) return own;
    Vec3 sum;
    for (const Vec3& other : neighbours) {
        if (glm::dot(own, other) > CreaseCosine) sum += other;
    }
    return Normalized(glm::mix(own, Normalized(sum, own), amount), own);
}

Vec2 PaletteCoordinates(const Paint& paint) {
    // Half a texel is added to hit the texel's centre, and y is flipped because texels count down
    // from the top. In a palette 16 wide, texel (3, 0) gives (0.21875, 0.96875).
    const Vec2 centre = (Vec2(paint.texel.value_or(ModelSource::PlainTexel)) + 0.5f) / float(ModelSource::PaletteSize);
    return {centre.x, 1 - centre.y};
}

} // namespace

void Finish::Read(const ModelElement& element) {
    // What the element doesn't mention keeps the value handed down, since each number has the
    // present one as its default.
    if (element.Has("paint")) paint = element;
    if (element.Has("shade")) shade = element;
    glow = element.Number("glow", glow);
    smooth = element.Number("smooth", smooth);
    rim = element.Number("rim", rim);
    alpha = element.Number("alpha", alpha);
}

void SurfacePainter::Add(Surface surface, bool culled, MeshData& mesh) const {
    const bool oneSided = mElement.Has("face");
    // The turning comes before painting, because the paint expressions can read the face normals.
    if (oneSided && mElement.Text("face") != "out") surface.FaceTowards(mElement.Vector("face"));
    const FacePaints paints = PaintFaces(surface);
    AddSide(surface, paints, mFinish, mesh);

    // Stripes are taken from the surface while it still looks outwards, so this must come before
    // it is turned inside out.
    if (mElement.Has("stripes") && mElement.Number("striped", 1) != 0) {
        const Surface stripes = Surfaces::Pinstripes(surface);
        AddSide(stripes, FacePaints(stripes.faces.size(), mElement.PaintAt("stripes")), mFinish, mesh);
    }

    surface.TurnInsideOut();
    if (mElement.Has("lining")) {
        Finish lining = mFinish;
        lining.glow = LiningGlow;
        lining.rim = 0;
        AddSide(surface, FacePaints(paints.size(), mElement.PaintAt("lining")), lining, mesh);
    } else if (culled && !surface.solid && !oneSided) {
        // The back reuses the paints picked for the front, matched by index, so turning inside out
        // must keep the faces in order.
        AddSide(surface, paints, mFinish, mesh);
    }
}

SurfacePainter::FacePaints SurfacePainter::PaintFaces(const Surface& surface) const {
    if (!mFinish.paint) mElement.Xml().Fail("this shape has no paint");
    Variables& variables = mElement.Vars();
    FacePaints paints;
    for (const Surface::Face& face : surface.faces) {
        const Variables::Scope scope(variables);
        const Vec3 normal = Normalized(surface.AreaNormal(face));
        variables.Set("row", float(face.row));
        variables.Set("col", float(face.column));
        variables.Set("nx", normal.x);
        variables.Set("ny", normal.y);
        variables.Set("nz", normal.z);
        const float pick = mElement.Number("pick", float(face.row));
        // Without a `pick` the row chooses the paint. A negative pick leaves the face out of the
        // mesh, and a fraction is cut off, so 2.7 picks paint 2.
        paints.push_back(pick < 0 ? std::nullopt : std::optional(mFinish.paint->PaintAt("paint", size_t(pick))));
    }
    return paints;
}

// Blend, fade and share are evaluated at the point's place in the shape, but shade at its place in
// the model, so that shading runs on across shapes. There must be at least one weight: with three
// of them, row 5 takes the last.
SurfacePainter::PointLook SurfacePainter::LookAt(const Surface::Point& point) const {
    Variables& variables = mElement.Vars();
    const Variables::Scope scope(variables);
    variables.SetPoint(point.position);
    PointLook look{.blend = std::clamp(mElement.Number("blend", 0), 0.f, 1.f),
                   .alpha = mFinish.alpha * point.alpha * mElement.Number("fade", 1),
                   .weight = mWeights[std::min(size_t(point.row), mWeights.size() - 1)]};
    look.weight.Blend = mElement.Number("share", look.weight.Blend);
    if (mFinish.shade && mFinish.glow < 1) {
        variables.SetPoint(MultiplyPoint(mToModel, point.position));
        look.shade = mFinish.shade->Number("shade");
    }
    return look;
}

void SurfacePainter::AddSide(const Surface& local, const FacePaints& paints, const Finish& finish,
                             MeshData& mesh) const {
    Surface placed = local;
    placed.Transform(mToModel);

    std::vector<PointLook> looks;
    for (const Surface::Point& point : local.points)
        looks.push_back(LookAt(point));
    const Vec3 farColour = mElement.Has("to") ? mElement.PaintAt("to").tint : Vec3();

    std::vector<Vec3> normals;
    std::vector<std::vector<Vec3>> normalsAround(placed.points.size());
    for (const Surface::Face& face : placed.faces) {
        const Vec3 area = placed.AreaNormal(face);
        // A face without area has no direction to normalize; its zero normal stays as a mark by
        // which the loop below skips it.
        normals.push_back(area == Vec3() ? area : glm::normalize(area));
        for (const int corner : face.corners)
            normalsAround[corner].push_back(normals.back());
    }

    for (size_t f = 0; f < placed.faces.size(); ++f) {
        const std::optional<Paint>& paint = paints[f];
        if (!paint || normals[f] == Vec3()) continue;
        // Each face gets vertices of its own, as colour and normal can differ between faces that
        // share a point.
        const auto first = uint32_t(mesh.Positions.size());
        for (const int corner : placed.faces[f].corners) {
            const Surface::Point& point = placed.points[corner];
            const PointLook& look = looks[corner];
            const Vec3 colour = glm::mix(paint->tint, farColour, look.blend) * look.shade;
            mesh.Positions.push_back(point.position);
            mesh.Normals.push_back(Smoothed(normals[f], normalsAround[corner], finish.smooth));
            mesh.UVs.push_back(point.uv.value_or(PaletteCoordinates(*paint)));
            mesh.Colors.push_back(Color32::From({colour.r, colour.g, colour.b, look.alpha}));
            mesh.Extras.emplace_back(finish.glow, finish.rim, 0, 0);
            mesh.Weights.push_back(look.weight);
        }
        // Fans out from the first corner, which works because faces are convex: four corners from
        // vertex 10 give 10, 11, 12 and 10, 12, 13.
        for (uint32_t i = first + 2; i < mesh.Positions.size(); ++i)
            mesh.Indices.insert(mesh.Indices.end(), {first, i - 1, i});
    }
}

} // namespace Flint

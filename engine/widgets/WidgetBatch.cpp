#include "engine/widgets/WidgetBatch.h"

#include "engine/widgets/Widget.h"

#include <algorithm>
#include <limits>
#include <ranges>

namespace Flint {
namespace {

/// The keyword of the widget shader that colours pixels by the tint alone.
constexpr std::string_view Untextured = "UNTEXTURED";

/// A patch as it is placed on the screen, in the order in which it is drawn.
struct Piece {
    Patch Shape;
    bool Additive = false;
    /// Drawn by its tint alone, without reading its picture.
    bool Untextured = false;
};

/// Reading the picture is about half of what a widget's pixel costs, but a patch that leaves it out takes a draw call
/// of its own, which pays only over an area like that of a veil.
constexpr float LeastUntexturedPixels = 256 * 256;

/// The screen pixels that a patch covers.
float PixelsOf(const Patch& patch) {
    const auto corners = patch.Corners();
    float area = 0;
    for (size_t corner = 2; corner < corners.size(); ++corner) {
        const Vec2 a = corners[0].Position, b = corners[corner - 1].Position, c = corners[corner].Position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area * Canvas::PixelsPerUnit() * Canvas::PixelsPerUnit();
}

bool HidesWhatIsUnder(const Patch& patch, bool additive) {
    const auto corners = patch.Corners();
    return patch.Solid && !additive && corners.size() == 4 &&
           std::ranges::all_of(corners, [](const Patch::Corner& corner) { return corner.Tint.a >= 1; });
}

Rect BoundsOf(const Patch& patch) {
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max(std::numeric_limits<float>::lowest());
    for (const Patch::Corner& corner : patch.Corners()) {
        min = glm::min(min, corner.Position);
        max = glm::max(max, corner.Position);
    }
    return Rect::FromCorners(min, max);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.Min().x < b.Max().x && b.Min().x < a.Max().x && a.Min().y < b.Max().y && b.Min().y < a.Max().y;
}

/// What of the patches lies outside the cover, less a pixel's width round its inside edge that stays under it, so
/// that no pixel on the edge is left to neither. Each piece lies outside one of the cover's edges and inside those
/// before it, so that the pieces never overlap. A patch with too many corners to take the cuts stays whole.
std::vector<Patch> Uncovered(const std::vector<Patch>& patches, const Patch& cover) {
    const auto corners = cover.Corners();
    Vec2 centre(0);
    for (const Patch::Corner& corner : corners)
        centre += corner.Position / float(corners.size());
    const float overlap = 1 / Canvas::PixelsPerUnit();

    std::vector<Patch> left;
    for (Patch inside : patches) {
        if (inside.Corners().size() + corners.size() > Patch::MostCorners) {
            left.push_back(inside);
            continue;
        }
        for (size_t i = 0; i < corners.size() && !inside.Corners().empty(); ++i) {
            const Vec2 from = corners[i].Position;
            const Vec2 to = corners[(i + 1) % corners.size()].Position;
            const Vec2 across(to.y - from.y, from.x - to.x);
            if (glm::length(across) == 0) continue;
            Vec2 inwards = glm::normalize(across);
            if (glm::dot(centre - from, inwards) < 0) inwards = -inwards;
            Patch outside = inside;
            outside.Cut(from + inwards * overlap, -inwards);
            if (!outside.Corners().empty()) left.push_back(outside);
            inside.Cut(from + inwards * overlap, inwards);
        }
    }
    return left;
}

/// The pieces less what later ones hide. Blending pays for every pixel of every piece, and screens often lay an
/// opaque plate over others: a lock over a button, a button's face over its own shadow.
std::vector<Piece> Unhidden(const std::vector<Piece>& pieces) {
    struct Cover {
        const Patch* Shape;
        Rect Bounds;
    };
    std::vector<Cover> covers;
    std::vector<Piece> shown;
    for (const Piece& piece : std::views::reverse(pieces)) {
        std::vector<Patch> left = {piece.Shape};
        const Rect bounds = BoundsOf(piece.Shape);
        for (const Cover& cover : covers) {
            if (Overlap(bounds, cover.Bounds)) left = Uncovered(left, *cover.Shape);
        }
        if (HidesWhatIsUnder(piece.Shape, piece.Additive)) covers.push_back({&piece.Shape, BoundsOf(piece.Shape)});
        for (Patch& patch : left)
            shown.push_back({std::move(patch), piece.Additive, piece.Untextured});
    }
    std::ranges::reverse(shown);
    return shown;
}

/// The widget's patches placed on the screen: its shadow first, then its own.
void AddWidget(const WidgetOrder::Entry& entry, Vec3 pixelOrigin, std::vector<Piece>& pieces) {
    auto& widget = static_cast<Widget&>(*entry.Item);
    const Mat4& toWorld = widget.Object().LocalToWorld();
    const glm::mat2 axes(toWorld);

    const auto place = [&](Vec2 shift, bool additive, const auto& recolor) {
        const Vec2 origin = Vec2(pixelOrigin) + Canvas::Snapped(Vec2(toWorld[3]) + shift - Vec2(pixelOrigin));
        for (Patch patch : widget.Patches()) {
            for (Patch::Corner& corner : patch.Corners())
                corner = {origin + axes * corner.Position, corner.Uv, recolor(corner.Tint) * entry.Tint};
            if (entry.Clip) patch.CutTo(*entry.Clip);
            if (!patch.Corners().empty())
                pieces.push_back({patch, additive, patch.Plain && PixelsOf(patch) >= LeastUntexturedPixels});
        }
    };
    if (widget.Shadow != Vec2())
        place(axes * widget.Shadow, false, [&](Color tint) { return widget.ShadowColor * Color().WithAlpha(tint.a); });
    place(entry.Shift, widget.Additive, std::identity());
}

} // namespace

bool WidgetBatch::Show(std::span<const WidgetOrder::Entry> widgets, Vec3 pixelOrigin) {
    Fingerprint state;
    for (const WidgetOrder::Entry& entry : widgets) {
        auto& widget = static_cast<Widget&>(*entry.Item);
        widget.Patches();
        state.Add(typeid(widget).name(), widget.Revision(), widget.Additive, widget.Shadow, widget.ShadowColor,
                  widget.Object().LocalToWorld(), entry.Clip, entry.Tint, entry.Shift);
    }
    if (state.Add(pixelOrigin).Value() == mState) return false;

    mState = state.Value();
    mMesh.Edit().Clear();
    mTextures.clear();
    mDrawnPixels = 0;
    std::vector<Piece> pieces;
    for (const WidgetOrder::Entry& entry : widgets)
        AddWidget(entry, pixelOrigin, pieces);
    for (const Piece& piece : Unhidden(pieces))
        AddPatch(piece.Shape, piece.Additive, piece.Untextured, pixelOrigin.z);
    return true;
}

void WidgetBatch::AddPatch(const Patch& patch, bool additive, bool untextured, float z) {
    if (patch.Corners().empty()) return;
    UseTexture(untextured ? nullptr : patch.Source());
    mDrawnPixels += PixelsOf(patch);

    MeshData& mesh = mMesh.Edit();
    const auto first = uint32_t(mesh.Positions.size());
    for (const auto& [position, uv, tint] : patch.Corners()) {
        mesh.Positions.emplace_back(position, z);
        mesh.UVs.push_back(uv);
        // With premultiplied colours, light that covers nothing is simply added.
        mesh.Colors.push_back(Color32::From((tint * tint.a).WithAlpha(additive ? 0 : tint.a)));
    }
    for (uint32_t corner = first + 2; corner < mesh.Positions.size(); ++corner)
        mesh.Indices.insert(mesh.Indices.end(), {first, corner - 1, corner});
    mesh.SubMeshes.back().IndexCount = uint32_t(mesh.Indices.size()) - mesh.SubMeshes.back().FirstIndex;
}

void WidgetBatch::UseTexture(const std::shared_ptr<Texture>& texture) {
    if (!mTextures.empty() && mTextures.back() == texture) return;
    if (Materials.size() == mTextures.size()) Materials.push_back(Material::Load("Widget")->Copy());
    Material& look = *Materials[mTextures.size()];
    look.SetTexture(Property::MainTexture, texture);
    look.SetKeyword(Untextured, !texture);
    mTextures.push_back(texture);
    mMesh.Edit().SubMeshes.push_back({uint32_t(mMesh.Data().Indices.size()), 0});
}

void WidgetBatch::Submit(const Camera& /*camera*/, std::vector<DrawCall>& calls) {
    for (size_t i = 0; i < mTextures.size(); ++i)
        calls.push_back({.Geometry = &mMesh, .Look = Materials[i].get(), .SubMesh = int(i)});
}

} // namespace Flint

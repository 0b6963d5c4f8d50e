#include "engine/widgets/WidgetBatch.h"

#include "engine/widgets/Widget.h"

#include <algorithm>

namespace Flint {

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
    for (const WidgetOrder::Entry& entry : widgets)
        AddWidget(entry, pixelOrigin);
    return true;
}

namespace {

bool HidesWhatIsUnder(const Patch& patch, bool additive) {
    const auto corners = patch.Corners();
    return patch.Solid && !additive && corners.size() == 4 &&
           std::ranges::all_of(corners, [](const Patch::Corner& corner) { return corner.Tint.a >= 1; });
}

/// What of the patches lies outside the cover, less a pixel's width round its inside edge that stays under it, so
/// that no pixel on the edge is left to neither. Each piece lies outside one of the cover's edges and inside those
/// before it, so that the pieces never overlap.
std::vector<Patch> Uncovered(const std::vector<Patch>& patches, const Patch& cover) {
    const auto corners = cover.Corners();
    Vec2 centre(0);
    for (const Patch::Corner& corner : corners)
        centre += corner.Position / float(corners.size());
    const float overlap = 1 / Canvas::PixelsPerUnit();

    std::vector<Patch> left;
    for (Patch inside : patches) {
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

} // namespace

void WidgetBatch::AddWidget(const WidgetOrder::Entry& entry, Vec3 pixelOrigin) {
    auto& widget = static_cast<Widget&>(*entry.Item);
    const Mat4& toWorld = widget.Object().LocalToWorld();
    const glm::mat2 axes(toWorld);

    const auto placed = [&](Vec2 shift, const auto& recolor) {
        const Vec2 origin = Vec2(pixelOrigin) + Canvas::Snapped(Vec2(toWorld[3]) + shift - Vec2(pixelOrigin));
        std::vector<Patch> patches;
        for (Patch patch : widget.Patches()) {
            for (Patch::Corner& corner : patch.Corners())
                corner = {origin + axes * corner.Position, corner.Uv, recolor(corner.Tint) * entry.Tint};
            if (entry.Clip) patch.CutTo(*entry.Clip);
            patches.push_back(patch);
        }
        return patches;
    };
    const std::vector<Patch> own = placed(entry.Shift, std::identity());
    if (widget.Shadow != Vec2()) {
        std::vector<Patch> shadow =
            placed(axes * widget.Shadow, [&](Color tint) { return widget.ShadowColor * Color().WithAlpha(tint.a); });
        // A shadow is mostly under its own widget, and what is under a solid middle is never seen.
        const auto cover =
            std::ranges::find_if(own, [&](const Patch& patch) { return HidesWhatIsUnder(patch, widget.Additive); });
        if (cover != own.end()) shadow = Uncovered(shadow, *cover);
        for (const Patch& patch : shadow)
            AddPatch(patch, false, pixelOrigin.z);
    }
    for (const Patch& patch : own)
        AddPatch(patch, widget.Additive, pixelOrigin.z);
}

void WidgetBatch::AddPatch(const Patch& patch, bool additive, float z) {
    if (patch.Corners().empty()) return;
    UseTexture(patch.Source());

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
    Materials[mTextures.size()]->SetTexture(Property::MainTexture, texture);
    mTextures.push_back(texture);
    mMesh.Edit().SubMeshes.push_back({uint32_t(mMesh.Data().Indices.size()), 0});
}

void WidgetBatch::Submit(const Camera& /*camera*/, std::vector<DrawCall>& calls) {
    for (size_t i = 0; i < mTextures.size(); ++i)
        calls.push_back({.Geometry = &mMesh, .Look = Materials[i].get(), .SubMesh = int(i)});
}

} // namespace Flint

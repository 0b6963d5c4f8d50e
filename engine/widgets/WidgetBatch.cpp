#include "engine/widgets/WidgetBatch.h"

#include "engine/widgets/Widget.h"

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

void WidgetBatch::AddWidget(const WidgetOrder::Entry& entry, Vec3 pixelOrigin) {
    auto& widget = static_cast<Widget&>(*entry.Item);
    const Mat4& toWorld = widget.Object().LocalToWorld();
    const glm::mat2 axes(toWorld);

    const auto addAll = [&](Vec2 shift, bool additive, const auto& recolor) {
        const Vec2 origin = Vec2(pixelOrigin) + Canvas::Snapped(Vec2(toWorld[3]) + shift - Vec2(pixelOrigin));
        for (Patch patch : widget.Patches()) {
            for (Patch::Corner& corner : patch.Corners())
                corner = {origin + axes * corner.Position, corner.Uv, recolor(corner.Tint) * entry.Tint};
            if (entry.Clip) patch.CutTo(*entry.Clip);
            AddPatch(patch, additive, pixelOrigin.z);
        }
    };
    if (widget.Shadow != Vec2()) {
        addAll(axes * widget.Shadow, false, [&](Color own) { return widget.ShadowColor * Color().WithAlpha(own.a); });
    }
    addAll(entry.Shift, widget.Additive, std::identity());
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

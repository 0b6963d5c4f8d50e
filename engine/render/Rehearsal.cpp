#include "engine/render/Rehearsal.h"

#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace Flint {
namespace {

bool IsSkinned(Rehearsal::Layout layout) {
    return layout == Rehearsal::Layout::SkinnedModel || layout == Rehearsal::Layout::SkinnedOutline;
}

/// A triangle without an area, with the arrays that meshes of that layout have.
Mesh Speck(Rehearsal::Layout layout) {
    MeshData data{.Indices = {0, 1, 2}};
    using enum Rehearsal::Layout;
    const auto resize = [](auto&... arrays) { (arrays.resize(3), ...); };
    resize(data.Positions);
    if (layout != SkinnedOutline) resize(data.UVs, data.Colors);
    if (layout == Model || layout == SkinnedModel) resize(data.Normals, data.Extras);
    if (IsSkinned(layout)) resize(data.Weights);
    return Mesh(std::move(data));
}

} // namespace

void Rehearsal::Add(std::shared_ptr<Material> material, Layout layout) {
    mEntries.push_back({std::move(material), layout});
}

void Rehearsal::DrawNext() {
    if (mEntries.empty()) return;
    const auto [look, layout] = std::move(mEntries.front());
    mEntries.pop_front();

    const Mesh speck = Speck(layout);
    const std::vector<Mat4> bones(IsSkinned(layout) ? 1 : 0);
    const DrawCall call{.Geometry = &speck, .Look = look.get(), .Bones = bones};
    // A driver may compile once for each kind of target. What needs no depth is also drawn into plain textures.
    if (look->Depth == DepthMode::Off) {
        Graphics::SetTarget(std::make_shared<RenderTexture>(1, 1));
        Graphics::Draw(call);
    }
    Graphics::SetTarget(nullptr);
    Graphics::Draw(call);
}

} // namespace Flint

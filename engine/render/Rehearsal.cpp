#include "engine/render/Rehearsal.h"

#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace Flint {
namespace {

/// A triangle without an area, with the arrays that models have.
Mesh Speck(bool skinned) {
    MeshData data{.Indices = {0, 1, 2}};
    [](auto&... arrays) { (arrays.resize(3), ...); }(data.Positions, data.Normals, data.UVs, data.Colors, data.Extras);
    if (skinned) data.Weights.resize(3);
    return Mesh(std::move(data));
}

} // namespace

void Rehearsal::Add(std::shared_ptr<Material> material, bool skinned) {
    mEntries.push_back({std::move(material), skinned});
}

void Rehearsal::DrawNext() {
    if (mEntries.empty()) return;
    const auto [look, skinned] = std::move(mEntries.front());
    mEntries.pop_front();

    const Mesh speck = Speck(skinned);
    const std::vector<Mat4> bones(skinned ? 1 : 0);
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

/*
 * Turns a mesh and its materials into draw calls: `Submit` drops what the camera cannot see, takes
 * the call from `Pose` and repeats it for each material.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/BehaviourType.h"

namespace Flint {

FLINT_REGISTER(MeshRenderer);

DrawCall MeshRenderer::Pose() {
    return {.Geometry = SharedMesh.get(), .Model = ModelMatrix()};
}

Mat4 MeshRenderer::ModelMatrix() const {
    return WorldSpace ? Mat4(1) : Object().LocalToWorld();
}

void MeshRenderer::Submit(const Camera& camera, std::vector<DrawCall>& calls) {
    if (!SharedMesh || !MayBeSeenBy(camera)) return;
    DrawCall call = Pose();
    for (const std::shared_ptr<Material>& material : Materials) {
        call.Look = material.get();
        if (call.Look) calls.push_back(call);
        // Two sub-meshes with three materials give 0, 1, 1. An empty material slot draws nothing
        // but still uses up its number.
        call.SubMesh = std::min(call.SubMesh + 1, SharedMesh->SubMeshCount() - 1);
    }
}

std::optional<Bounds> MeshRenderer::WorldBounds() {
    if (!SharedMesh) return std::nullopt;
    return SharedMesh->LocalBounds().Transformed(ModelMatrix());
}

bool MeshRenderer::MayBeSeenBy(const Camera& camera) {
    const std::optional<Bounds> bounds = WorldBounds();
    return bounds && camera.MaySee(*bounds);
}

} // namespace Flint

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
    const int count = std::min(SharedMesh->SubMeshCount(), static_cast<int>(Materials.size()));
    for (call.SubMesh = 0; call.SubMesh < count; ++call.SubMesh) {
        call.Look = Materials[call.SubMesh].get();
        if (call.Look) calls.push_back(call);
    }
}

std::optional<Bounds> MeshRenderer::WorldBounds() {
    if (!SharedMesh) return std::nullopt;
    return SharedMesh->LocalBounds().Transformed(ModelMatrix());
}

bool MeshRenderer::MayBeSeenBy(const Camera& camera) {
    return camera.MaySee(*WorldBounds());
}

} // namespace Flint

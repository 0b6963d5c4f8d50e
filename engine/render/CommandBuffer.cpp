/*
 * Records renderers with materials and turns them into draw calls only on execution, which leaves
 * the list as it is, so it can be run again.
 */
#include "engine/render/CommandBuffer.h"

#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"

namespace Flint {

void CommandBuffer::DrawRenderer(MeshRenderer& renderer, std::shared_ptr<Material> material, int subMesh) {
    mCommands.push_back({renderer, std::move(material), subMesh});
}

void CommandBuffer::DrawOutline(MeshRenderer& renderer, std::shared_ptr<Material> material) {
    mCommands.push_back({renderer, std::move(material), std::nullopt});
}

void CommandBuffer::Execute() const {
    for (const auto& [source, look, subMesh] : mCommands) {
        // Checked at each execution, since the renderer or its mesh may have changed since
        // recording: sub-mesh 2 of a mesh with two is skipped.
        if (!source || !source->SharedMesh || (subMesh && *subMesh >= source->SharedMesh->SubMeshCount())) continue;
        DrawCall call = source->Pose();
        call.Look = look.get();
        if (subMesh)
            call.SubMesh = *subMesh;
        else
            call.Geometry = &call.Geometry->Outline();
        Graphics::Draw(call);
    }
}

} // namespace Flint

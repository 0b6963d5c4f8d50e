#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Flint {

/// Shows a mesh at its object's place, each sub-mesh with the material of the same number. Each material
/// beyond those draws the last sub-mesh again.
class MeshRenderer : public Renderer {
public:
    /// Without one nothing is drawn.
    std::shared_ptr<Mesh> SharedMesh;
    /// The vertices are world positions, as a ribbon's are.
    bool WorldSpace = false;

    /// The draw of the first sub-mesh as it stands now, without a material.
    virtual DrawCall Pose();
    /// From the space of the posed vertices into the world.
    virtual Mat4 ModelMatrix() const;

    void Submit(const Camera& camera, std::vector<DrawCall>& calls) override;
    std::optional<Bounds> WorldBounds() override;

protected:
    virtual bool MayBeSeenBy(const Camera& camera);

    FLINT_BEHAVIOUR(MeshRenderer, Renderer, SharedMesh, WorldSpace)
};

} // namespace Flint

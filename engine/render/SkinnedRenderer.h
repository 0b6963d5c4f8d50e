#pragma once

#include "engine/render/MeshRenderer.h"

namespace Flint {

/// Shows a mesh whose vertices follow bones. Where it stands is up to the bones alone, not to its own object.
class SkinnedRenderer : public MeshRenderer {
public:
    /// In the order of the mesh's bind poses.
    std::vector<Ref<SceneObject>> Bones;
    /// The posed vertices are relative to this bone's position and rotation; without one, to the renderer's own.
    Ref<SceneObject> RootBone;

    /// Fills `baked` with the present pose as a still mesh, relative to this object's position and rotation and with
    /// all scale applied.
    void BakeMesh(Mesh& baked) const;

    DrawCall Pose() override;
    Mat4 ModelMatrix() const override;
    std::optional<Bounds> WorldBounds() override;

protected:
    /// Baking the pose to find its box would cost more than drawing it in vain, so this asks a cheaper box: the one
    /// around each bone's reach, carried by the bone. A vertex between two bones lies between their balls.
    bool MayBeSeenBy(const Camera& camera) override;

private:
    void PoseBones(const Mat4& fromWorld, std::vector<Mat4>& matrices) const;

    std::vector<Mat4> mMatrices;

    FLINT_BEHAVIOUR(SkinnedRenderer, MeshRenderer, Bones, RootBone)
};

} // namespace Flint

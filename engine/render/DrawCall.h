#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <span>

namespace Flint {

class Material;
class Mesh;

/// One sub-mesh with one material in one place. It owns nothing: whoever submits it keeps the mesh, the material and
/// the bones alive and unchanged until the camera has finished.
struct DrawCall {
    const Mesh* Geometry = nullptr;
    const Material* Look = nullptr;
    Mat4 Model{1};
    int SubMesh = 0;
    /// For a skinned mesh: each bone's matrix from the mesh's space into the one that `Model` starts from.
    std::span<const Mat4> Bones;
    /// Pixels of the target outside which nothing is drawn.
    std::optional<Rect> Scissor;
};

} // namespace Flint

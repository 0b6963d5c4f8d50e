#pragma once

#include "engine/render/Mesh.h"

namespace KestLib::Engine {

/// A ring of meshes handed out in turn, so that a ribbon rebuilt every frame never rewrites the mesh that the last
/// frame drew. Each mesh's vertex array is its `Edit().Positions`, sized at construction.
class KRRMesh {
public:
    KRRMesh(int count, int vertices);

    const std::shared_ptr<Flint::Mesh>& Get();
    /// Also opens the mesh's vertices for writing.
    const std::shared_ptr<Flint::Mesh>& Get(std::span<Flint::Vec3>& vertices);
    /// The mesh handed out last; null before the first.
    std::shared_ptr<Flint::Mesh> Peek() const { return mCurrent < 0 ? nullptr : mMeshes[mCurrent]; }

private:
    std::vector<std::shared_ptr<Flint::Mesh>> mMeshes;
    int mCurrent = -1;
};

} // namespace KestLib::Engine

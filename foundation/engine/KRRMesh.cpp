/*
 * Fills the ring once and then only moves an index round it, so the meshes handed out stay owned
 * and shared by the ring.
 */
#include "foundation/engine/KRRMesh.h"

namespace KestLib::Engine {

using namespace Flint;

KRRMesh::KRRMesh(int count, int vertices) {
    for (int i = 0; i < count; ++i)
        mMeshes.push_back(std::make_shared<Mesh>(MeshData{.Positions = std::vector<Vec3>(std::max(vertices, 0))}));
}

const std::shared_ptr<Mesh>& KRRMesh::Get() {
    // With three meshes the index runs 0, 1, 2, 0.
    mCurrent = mCurrent + 1 < std::ssize(mMeshes) ? mCurrent + 1 : 0;
    return mMeshes.at(mCurrent);
}

const std::shared_ptr<Mesh>& KRRMesh::Get(std::span<Vec3>& vertices) {
    const std::shared_ptr<Mesh>& mesh = Get();
    vertices = mesh->Edit().Positions;
    return mesh;
}

} // namespace KestLib::Engine

/*
 * Works out a matrix for each bone that carries vertices from the bind pose to where the bone
 * stands now. The same step serves three uses that differ in the space they ask for: relative to
 * the model matrix for drawing, to the object for baking, and the world itself for the test of
 * whether a camera may see it.
 */
#include "engine/render/SkinnedRenderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/BehaviourType.h"

#include <algorithm>

namespace Flint {
namespace {

// Scale stays out because the bones' own matrices already bring it in.
Mat4 UnscaledPose(const SceneObject& object) {
    return ComposeMatrix(object.Position(), object.Rotation(), Vec3(1));
}

} // namespace

FLINT_REGISTER(SkinnedRenderer);

Mat4 SkinnedRenderer::ModelMatrix() const {
    return UnscaledPose(RootBone ? *RootBone : Object());
}

void SkinnedRenderer::PoseBones(const Mat4& fromWorld, std::vector<Mat4>& matrices) const {
    const std::vector<Mat4>& bindPoses = SharedMesh->BindPoses();
    if (bindPoses.size() != Bones.size() || Bones.size() > Mesh::MaxBones)
        throw std::logic_error("a skinned renderer needs one bone for each bind pose, and at most 64");
    matrices.clear();
    // Read from the right: the bind pose takes a vertex into the bone's space, the bone takes it
    // into the world, and fromWorld into the space asked for.
    for (size_t i = 0; i < Bones.size(); ++i)
        matrices.push_back(fromWorld * Bones[i]->LocalToWorld() * bindPoses[i]);
}

DrawCall SkinnedRenderer::Pose() {
    DrawCall call = MeshRenderer::Pose();
    // The model matrix applied after these cancels their inverse, so the vertices land where the
    // bones put them.
    PoseBones(glm::inverse(call.Model), mMatrices);
    call.Bones = mMatrices;
    return call;
}

void SkinnedRenderer::BakeMesh(Mesh& baked) const {
    MeshData& data = baked.Edit();
    if (!SharedMesh) return data.Clear();

    std::vector<Mat4> matrices;
    PoseBones(glm::inverse(UnscaledPose(Object())), matrices);
    data = SharedMesh->CopyData();
    for (size_t i = 0; i < data.Weights.size(); ++i) {
        const BoneWeight weight = data.Weights[i];
        // A Blend of 0.25 takes three quarters of First's matrix and one quarter of Second's.
        const Mat4 skin = matrices.at(weight.First) * (1 - weight.Blend) + matrices.at(weight.Second) * weight.Blend;
        data.Positions[i] = MultiplyPoint(skin, data.Positions[i]);
        // Scale and blending can change a normal's length, so it is brought back to 1.
        if (!data.Normals.empty()) data.Normals[i] = Normalized(MultiplyVector(skin, data.Normals[i]));
    }
    // The vertices are already moved; weights left in would mark them to be posed a second time.
    data.Weights.clear();
    data.BindPoses.clear();
}

bool SkinnedRenderer::MayBeSeenBy(const Camera& camera) {
    // Drawing tells what is wrong with bones that do not fit the mesh.
    const bool fits = SharedMesh->BindPoses().size() == Bones.size() && Bones.size() <= Mesh::MaxBones &&
                      std::ranges::all_of(Bones, [](const auto& bone) { return bool(bone); });
    if (!fits) return true;
    // The identity keeps the matrices in world space. The shared list is only scratch here, since
    // Pose fills it anew.
    PoseBones(Mat4(1), mMatrices);
    const std::optional<Bounds> reach = SharedMesh->PosedBounds(mMatrices);
    // Without weights there is no reach to go by.
    return !reach || camera.MaySee(*reach);
}

std::optional<Bounds> SkinnedRenderer::WorldBounds() {
    if (!SharedMesh) return std::nullopt;
    Mesh baked;
    BakeMesh(baked);
    // The baked vertices are relative to the object's unscaled pose, so that same pose, not one
    // with scale, takes their box to the world.
    return baked.LocalBounds().Transformed(UnscaledPose(Object()));
}

} // namespace Flint

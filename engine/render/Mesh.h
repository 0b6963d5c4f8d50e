#pragma once

#include "engine/core/Math.h"
#include "engine/render/Stamp.h"
#include "engine/render/gl/GlObject.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Flint {

/// The one or two bones that carry a vertex.
struct BoneWeight {
    uint8_t First = 0;
    uint8_t Second = 0;
    /// The share of the second bone.
    float Blend = 0;
};

/// A ball in a mesh's space around every vertex that one bone carries, wholly or in part.
struct BoneReach {
    Vec3 Centre;
    /// Below zero for a bone that carries no vertex.
    float Radius = -1;
};

/// How much `matrix` stretches a length at the most.
inline float LargestScale(const Mat4& matrix) {
    return std::max({glm::length(Vec3(matrix[0])), glm::length(Vec3(matrix[1])), glm::length(Vec3(matrix[2]))});
}

/// A run of a mesh's indices that is drawn with one material.
struct SubMesh {
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
};

/// The arrays of a mesh. Each per-vertex array is either empty or as long as `Positions`.
struct MeshData {
    std::vector<Vec3> Positions;
    std::vector<Vec3> Normals;
    std::vector<Vec2> UVs;
    /// Multiplies the texture; white when absent.
    std::vector<Color32> Colors;
    /// Whatever else a shader wants; (0, 1, 0, 0) when absent. The lit shaders read x as the emissive amount and y as
    /// the strength of the rim light.
    std::vector<Vec4> Extras;
    std::vector<BoneWeight> Weights;
    /// Three to a triangle, clockwise seen from the front.
    std::vector<uint32_t> Indices;
    /// Empty means one sub-mesh of all the indices.
    std::vector<SubMesh> SubMeshes;
    /// For each bone, from the mesh's space into the bone's at rest.
    std::vector<Mat4> BindPoses;

    /// Empties every array and keeps its memory.
    void Clear();
    /// Gives back the memory that the arrays hold beyond their length, once a mesh is built.
    void ShrinkToFit();
    /// The two triangles of the four vertices from `first` on, which go round clockwise.
    void AddQuadIndices(uint32_t first);
};

/// Triangles to draw, shared between renderers. The arrays stay in memory, and go to the graphics card at the first
/// draw after each change, so a mesh may be built once or rewritten every frame.
class Mesh {
public:
    static constexpr size_t MaxBones = 64;

    /// What becomes of the arrays once they are on the graphics card.
    enum class Keeping : uint8_t {
        /// They stay, to be read or changed.
        Arrays,
        /// They go, for a mesh that is drawn and at most now and then copied: after its first draw only the bind
        /// poses and the sub-meshes stay, `CopyData` reads the rest back from the card, and nothing may change them.
        CardOnly,
    };

    Mesh() = default;
    explicit Mesh(MeshData data, Keeping keeping = Keeping::Arrays);

    /// A unit square about the origin of the x-y plane, facing -z.
    static const std::shared_ptr<Mesh>& Quad();

    /// Throws for a card-only mesh that has been drawn.
    const MeshData& Data() const;
    /// The arrays as they are, also those of a card-only mesh that has been drawn, which come back from the card.
    MeshData CopyData() const;
    /// For each bone, from the mesh's space into the bone's at rest; every mesh keeps them.
    const std::vector<Mat4>& BindPoses() const { return mData.BindPoses; }
    /// The arrays, to be changed before the next draw. Throws for a card-only mesh that has been drawn.
    MeshData& Edit();
    Stamp Version() const { return mVersion; }

    int SubMeshCount() const;
    size_t IndexCount() const;
    /// The box around the positions.
    const Bounds& LocalBounds() const;
    /// For each bone of the bind poses, how far its vertices reach.
    const std::vector<BoneReach>& BoneReaches() const;
    /// The box around those balls as `poses` carry them, one matrix a bone; none when no bone carries a vertex.
    std::optional<Bounds> PosedBounds(std::span<const Mat4> poses) const;

    /// A copy with far fewer triangles, for drawing no more than the mesh's outline in one colour at a small size. Of
    /// each few centimetres' vertices that follow the same bone, it keeps the one nearest their middle, and it drops
    /// the triangles that this shrinks to a line. It has the positions, the weights and the bind poses, in one
    /// sub-mesh. Made at the first call after each change.
    const Mesh& Outline() const;

    /// Draws with the program and state in force and returns the number of triangles.
    int DrawSubMesh(int index) const;

private:
    /// Which arrays a draw finds on the card, once the arrays themselves may be gone.
    struct Layout {
        size_t IndexCount = 0;
        size_t VertexCount = 0;
        bool Normals = false;
        bool UVs = false;
        bool Colors = false;
        bool Extras = false;
        bool Weights = false;
    };

    void Upload() const;
    void ThrowIfReleased() const;
    void SetDefaults() const;

    mutable MeshData mData;
    Keeping mKeeping = Keeping::Arrays;
    Stamp mVersion;
    mutable std::optional<Bounds> mBounds;
    mutable std::optional<std::vector<BoneReach>> mBoneReaches;
    mutable std::shared_ptr<const Mesh> mOutline;
    mutable Layout mLayout;
    mutable bool mUploaded = false;
    mutable bool mReleased = false;
    mutable GlObject mVertexArray;
    mutable GlObject mVertexBuffer;
    mutable GlObject mIndexBuffer;
};

} // namespace Flint

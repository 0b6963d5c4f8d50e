/*
 * Keeps a mesh's arrays and moves them to the graphics card late: `DrawSubMesh` calls `Upload`
 * when construction or `Edit` has left the card out of date. `Upload` packs the vertex arrays one
 * after another into one buffer, and `CopyData` reads them back in that same order, so the two
 * must change together. Bounds, bone balls and the outline are worked out at the first request and
 * kept until `Edit` drops them. For a card-only mesh, `Upload` works out the first two before it
 * frees the arrays they come from.
 */
#include "engine/render/Mesh.h"

#include "engine/render/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <array>
#include <set>
#include <unordered_map>

namespace Flint {
namespace {

template <class... Arrays>
size_t ByteCount(const Arrays&... arrays) {
    return (std::span(arrays).size_bytes() + ...);
}

/// Lays the arrays of a mesh one after another into the bound vertex buffer.
class VertexWriter {
public:
    explicit VertexWriter(size_t vertexCount) : mVertexCount(vertexCount) {}

    template <class T>
    VertexWriter& Write(const std::vector<T>& array) {
        // An empty array means an absent attribute and passes; any other length would make the
        // card read past the array's end into the next one.
        if (!array.empty() && array.size() != mVertexCount)
            throw std::logic_error("the arrays of a mesh differ in length");
        // Steps past the array before. With 4 vertices and no normals, positions take bytes 0 to
        // 47, the normals add nothing, and the UVs start at 48 + 0 = 48.
        mStart += mBytes;
        mBytes = ByteCount(array);
        mStride = sizeof(T);
        if (mBytes > 0)
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(mStart), static_cast<GLsizeiptr>(mBytes),
                            array.data());
        return *this;
    }

    /// Points an attribute into the array written last.
    VertexWriter& As(VertexAttribute attribute, int components, GLenum type, size_t offset = 0) {
        const auto location = static_cast<GLuint>(attribute);
        // The vertex array object remembers enabled attributes from an earlier upload, so an
        // absent one is switched off and reads the constant from `SetDefaults`.
        if (mBytes == 0) {
            glDisableVertexAttribArray(location);
            return *this;
        }
        glEnableVertexAttribArray(location);
        // Only colours are normalised, so a byte of 255 reaches the shader as 1.0, while a bone
        // number of 7 arrives as 7.0. The last argument is a byte offset into the bound vertex
        // buffer, not an address.
        glVertexAttribPointer(location, components, type, attribute == VertexAttribute::Color, mStride,
                              reinterpret_cast<const void*>(mStart + offset));
        return *this;
    }

private:
    size_t mVertexCount;
    size_t mStart = 0;
    size_t mBytes = 0;
    GLsizei mStride = 0;
};

/// Copies the buffer's bytes into the arrays, one after another, as `VertexWriter` laid them out.
template <class... Arrays>
void ReadBuffer(const GlObject& buffer, Arrays&... arrays) {
    // The arrays must already have their final lengths, which alone say how many bytes each one
    // takes.
    const size_t bytes = ByteCount(arrays...);
    // Mapping a range of no bytes is an error in OpenGL.
    if (bytes == 0) return;
    // This binding belongs to no vertex array, so the one in force keeps its buffers.
    glBindBuffer(GL_COPY_READ_BUFFER, buffer.Name());
    const auto* from = static_cast<const std::byte*>(
        glMapBufferRange(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT));
    if (!from) throw std::runtime_error("the graphics driver cannot give a mesh's arrays back");
    const auto take = [&](auto& array) {
        using Element = std::remove_reference_t<decltype(array)>::value_type;
        std::copy_n(reinterpret_cast<const Element*>(from), array.size(), array.begin());
        from += std::span(array).size_bytes();
    };
    (take(arrays), ...);
    glUnmapBuffer(GL_COPY_READ_BUFFER);
}

/// How near vertices become one in an outline, in metres as models are built: a few pixels of a figure's shadow
/// image, which is a few hundred high, and less of the shadow on the ground.
constexpr float OutlineCell = 0.06f;

/// The bone that carries more of a vertex.
uint8_t LeadingBone(const MeshData& data, size_t vertex) {
    if (data.Weights.empty()) return 0;
    const BoneWeight weight = data.Weights[vertex];
    // An even split of 0.5 goes to the first bone.
    return weight.Blend > 0.5f ? weight.Second : weight.First;
}

/// Groups the vertices by the cell of a grid `cell` wide that holds them and by their leading bone, so that two limbs
/// that touch at rest stay apart. Returns each vertex's group and the number of groups.
std::pair<std::vector<uint32_t>, uint32_t> GroupVertices(const MeshData& data, float cell) {
    std::unordered_map<uint64_t, uint32_t> groups;
    std::vector<uint32_t> groupOf(data.Positions.size());
    for (size_t vertex = 0; vertex < data.Positions.size(); ++vertex) {
        // Rounding down keeps the cells equally wide across zero: with cells of 0.06, -0.03 falls
        // in cell -1 and 0.03 in cell 0, where cutting off the fraction would put both in 0.
        const glm::ivec3 place = glm::floor(data.Positions[vertex] / cell);
        const auto bits = [](int coordinate) { return static_cast<uint64_t>(static_cast<uint16_t>(coordinate)); };
        // Packs x, y and z in 16 bits each above 8 bits of bone. The narrowing to 16 bits makes
        // cell -1 into 65535, so a negative coordinate cannot spill its sign into the neighbouring
        // fields.
        const uint64_t key = bits(place.x) << 40 | bits(place.y) << 24 | bits(place.z) << 8 | LeadingBone(data, vertex);
        // The map's size before the insertion is the new group's number, so groups count up from 0
        // without gaps and can index plain vectors.
        groupOf[vertex] = groups.try_emplace(key, static_cast<uint32_t>(groups.size())).first->second;
    }
    return {std::move(groupOf), static_cast<uint32_t>(groups.size())};
}

/// The mesh's outline, as `Mesh::Outline` describes it.
MeshData Coarsened(const MeshData& data, float cell) {
    const auto [groupOf, groupCount] = GroupVertices(data, cell);
    std::vector<Vec3> middle(groupCount, Vec3(0));
    std::vector<int> members(groupCount, 0);
    for (size_t vertex = 0; vertex < groupOf.size(); ++vertex) {
        middle[groupOf[vertex]] += data.Positions[vertex];
        ++members[groupOf[vertex]];
    }
    // A vertex of the group stands for it rather than its middle, which lies inside wherever the surface is curved.
    std::vector<uint32_t> standIn(groupCount);
    std::vector<float> nearest(groupCount, INFINITY);
    for (size_t vertex = 0; vertex < groupOf.size(); ++vertex) {
        const uint32_t group = groupOf[vertex];
        const float distance = glm::distance(data.Positions[vertex], middle[group] / float(members[group]));
        if (distance < nearest[group]) {
            nearest[group] = distance;
            standIn[group] = static_cast<uint32_t>(vertex);
        }
    }

    // All bind poses are kept, used or not, because the copied weights still refer to bones by
    // their old numbers.
    MeshData coarse{.BindPoses = data.BindPoses};
    // A group gets its vertex when the first surviving triangle names it, so groups whose
    // triangles all collapsed leave no unused vertex behind.
    std::vector<std::optional<uint32_t>> coarseIndex(groupCount);
    const auto indexOf = [&](uint32_t group) {
        if (!coarseIndex[group]) {
            coarseIndex[group] = static_cast<uint32_t>(coarse.Positions.size());
            coarse.Positions.push_back(data.Positions[standIn[group]]);
            if (!data.Weights.empty()) coarse.Weights.push_back(data.Weights[standIn[group]]);
        }
        return *coarseIndex[group];
    };
    std::set<std::array<uint32_t, 3>> triangles;
    for (size_t first = 0; first + 2 < data.Indices.size(); first += 3) {
        std::array<uint32_t, 3> corners;
        for (int i = 0; i < 3; ++i)
            corners[i] = groupOf[data.Indices[first + i]];
        // Two corners in one group leave a line or a point, which covers no pixels.
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0]) continue;
        // Turned to start at its least corner, a triangle met twice facing the same way is one.
        std::ranges::rotate(corners, std::ranges::min_element(corners));
        // (5, 2, 7) and (7, 5, 2) both turn into (2, 7, 5) and count once. (2, 5, 7) faces the
        // other way and stays, as turning never swaps the winding.
        if (!triangles.insert(corners).second) continue;
        for (const uint32_t group : corners)
            coarse.Indices.push_back(indexOf(group));
    }
    return coarse;
}

} // namespace

void MeshData::Clear() {
    [](auto&... arrays) { (arrays.clear(), ...); }(Positions, Normals, UVs, Colors, Extras, Weights, Indices, SubMeshes,
                                                   BindPoses);
}

void MeshData::ShrinkToFit() {
    [](auto&... arrays) { (arrays.shrink_to_fit(), ...); }(Positions, Normals, UVs, Colors, Extras, Weights, Indices,
                                                           SubMeshes, BindPoses);
}

void MeshData::AddQuadIndices(uint32_t first) {
    // With `first` = 4 this adds 4, 5, 6 and 4, 6, 7, which share the diagonal from 4 to 6.
    Indices.insert(Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Built at the first call and shared by all callers, so an `Edit` through the pointer would change
// the square for everyone.
const std::shared_ptr<Mesh>& Mesh::Quad() {
    static const auto quad = std::make_shared<Mesh>(MeshData{
        .Positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}},
        .UVs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
        .Indices = {0, 1, 2, 0, 2, 3},
    });
    return quad;
}

// Touches no graphics state; the buffers are created at the first draw.
Mesh::Mesh(MeshData data, Keeping keeping) : mData(std::move(data)), mKeeping(keeping) {}

const MeshData& Mesh::Data() const {
    ThrowIfReleased();
    return mData;
}

MeshData Mesh::CopyData() const {
    if (!mReleased) return mData;
    // The lengths and the set of arrays come from `mLayout`, which the last upload filled in,
    // since the arrays here are empty by now.
    MeshData data{.SubMeshes = mData.SubMeshes, .BindPoses = mData.BindPoses};
    const auto resizeIf = [count = mLayout.VertexCount](bool present, auto& array) {
        if (present) array.resize(count);
    };
    resizeIf(true, data.Positions);
    resizeIf(mLayout.Normals, data.Normals);
    resizeIf(mLayout.UVs, data.UVs);
    resizeIf(mLayout.Colors, data.Colors);
    resizeIf(mLayout.Extras, data.Extras);
    resizeIf(mLayout.Weights, data.Weights);
    data.Indices.resize(mLayout.IndexCount);
    // Absent arrays have length zero and take no bytes, just as when they were written.
    ReadBuffer(mVertexBuffer, data.Positions, data.Normals, data.UVs, data.Colors, data.Extras, data.Weights);
    ReadBuffer(mIndexBuffer, data.Indices);
    return data;
}

// Drops all that was derived from the arrays at the moment of the call. Writing through a kept
// reference after the next draw or bounds query goes unnoticed, so call this again for each round
// of changes. References from `Outline`, `LocalBounds` and `BoneReaches` end here too.
MeshData& Mesh::Edit() {
    ThrowIfReleased();
    mVersion = {};
    mBounds.reset();
    mBoneReaches.reset();
    mOutline.reset();
    mUploaded = false;
    return mData;
}

int Mesh::SubMeshCount() const {
    return std::max(1, static_cast<int>(mData.SubMeshes.size()));
}

size_t Mesh::IndexCount() const {
    // After an upload the array may be gone, so the recorded count answers; after an `Edit` the
    // array does again.
    return mUploaded ? mLayout.IndexCount : mData.Indices.size();
}

// Moves each ball's centre by its pose and adds a cube around it. The poses must start from the
// mesh's space, where the centres lie, so they include the bind poses. A ball of radius 0.5 under
// a pose that doubles lengths widens the box by 1 to each side. Bones without a pose are passed
// over.
std::optional<Bounds> Mesh::PosedBounds(std::span<const Mat4> poses) const {
    const std::vector<BoneReach>& reaches = BoneReaches();
    Vec3 min(INFINITY);
    Vec3 max(-INFINITY);
    for (size_t i = 0; i < std::min(reaches.size(), poses.size()); ++i) {
        if (reaches[i].Radius < 0) continue;
        const Vec3 centre = MultiplyPoint(poses[i], reaches[i].Centre);
        const float radius = reaches[i].Radius * LargestScale(poses[i]);
        min = glm::min(min, centre - radius);
        max = glm::max(max, centre + radius);
    }
    // Still inside out, so no ball was added.
    if (min.x > max.x) return std::nullopt;
    return Bounds::FromCorners(min, max);
}

const Mesh& Mesh::Outline() const {
    // `CopyData` rather than `Data`, so that this also works once a card-only mesh has given up
    // its arrays.
    if (!mOutline) mOutline = std::make_shared<Mesh>(Coarsened(CopyData(), OutlineCell));
    return *mOutline;
}

void Mesh::ThrowIfReleased() const {
    if (mReleased) throw std::logic_error("this mesh's arrays are only on the graphics card");
}

const Bounds& Mesh::LocalBounds() const {
    if (mBounds) return *mBounds;
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies far from it.
    Vec3 min = mData.Positions.empty() ? Vec3() : mData.Positions.front();
    Vec3 max = min;
    for (const Vec3& position : mData.Positions) {
        min = glm::min(min, position);
        max = glm::max(max, position);
    }
    return mBounds.emplace(Bounds::FromCorners(min, max));
}

// Goes through the weights twice: first for the box of each bone's vertices, whose middle becomes
// the centre, then for the farthest vertex from it. A bone without vertices keeps a radius of -1
// and a centre of no meaning, so check the radius first.
const std::vector<BoneReach>& Mesh::BoneReaches() const {
    if (mBoneReaches) return *mBoneReaches;
    const size_t bones = mData.BindPoses.size();
    const auto forEachCarrier = [&](auto&& visit) {
        for (size_t i = 0; i < mData.Weights.size(); ++i) {
            const BoneWeight weight = mData.Weights[i];
            if (weight.First < bones) visit(weight.First, mData.Positions[i]);
            // A vertex shared by two bones counts in full for both, since either may pull it. Bone
            // numbers beyond the bind poses are ignored.
            if (weight.Blend > 0 && weight.Second < bones) visit(weight.Second, mData.Positions[i]);
        }
    };
    std::vector<Vec3> min(bones, Vec3(INFINITY));
    std::vector<Vec3> max(bones, Vec3(-INFINITY));
    forEachCarrier([&](size_t bone, Vec3 position) {
        min[bone] = glm::min(min[bone], position);
        max[bone] = glm::max(max[bone], position);
    });
    std::vector<BoneReach>& reaches = mBoneReaches.emplace(bones);
    for (size_t bone = 0; bone < bones; ++bone)
        reaches[bone].Centre = (min[bone] + max[bone]) / 2.f;
    forEachCarrier([&](size_t bone, Vec3 position) {
        reaches[bone].Radius = std::max(reaches[bone].Radius, glm::distance(position, reaches[bone].Centre));
    });
    return reaches;
}

void Mesh::Upload() const {
    // A second upload shows that the mesh changes, so from then on the driver is told to expect
    // frequent rewriting.
    const GLenum usage = mVertexArray ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    if (!mVertexArray) {
        mVertexArray = GlObject(GlObject::Kind::VertexArray);
        mVertexBuffer = GlObject(GlObject::Kind::Buffer);
        mIndexBuffer = GlObject(GlObject::Kind::Buffer);
    }
    // Comes before the index buffer, whose binding is stored in the vertex array in force; the
    // other way round, another mesh's would be changed.
    glBindVertexArray(mVertexArray.Name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ByteCount(mData.Indices)), mData.Indices.data(),
                 usage);

    const size_t bytes =
        ByteCount(mData.Positions, mData.Normals, mData.UVs, mData.Colors, mData.Extras, mData.Weights);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer.Name());
    // Reserves room for all the arrays without filling it; `VertexWriter` then writes each into
    // its part.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, usage);
    VertexWriter writer(mData.Positions.size());
    writer.Write(mData.Positions).As(VertexAttribute::Position, 3, GL_FLOAT);
    writer.Write(mData.Normals).As(VertexAttribute::Normal, 3, GL_FLOAT);
    writer.Write(mData.UVs).As(VertexAttribute::UV, 2, GL_FLOAT);
    writer.Write(mData.Colors).As(VertexAttribute::Color, 4, GL_UNSIGNED_BYTE);
    writer.Write(mData.Extras).As(VertexAttribute::Extra, 4, GL_FLOAT);
    writer.Write(mData.Weights).As(VertexAttribute::Bones, 2, GL_UNSIGNED_BYTE);
    // Points into the weights written just above, so no other `Write` may come between.
    writer.As(VertexAttribute::BoneBlend, 1, GL_FLOAT, offsetof(BoneWeight, Blend));
    mLayout = {.IndexCount = mData.Indices.size(),
               .VertexCount = mData.Positions.size(),
               .Normals = !mData.Normals.empty(),
               .UVs = !mData.UVs.empty(),
               .Colors = !mData.Colors.empty(),
               .Extras = !mData.Extras.empty(),
               .Weights = !mData.Weights.empty()};
    mUploaded = true;

    if (mKeeping == Keeping::CardOnly) {
        // Both read the positions, so they must be cached before the arrays go.
        LocalBounds();
        BoneReaches();
        // These are a few numbers, and every draw needs them.
        mData = MeshData{.SubMeshes = std::move(mData.SubMeshes), .BindPoses = std::move(mData.BindPoses)};
        mReleased = true;
    }
}

/// The values of absent arrays belong to the context, and a draw that has the array may spoil them.
void Mesh::SetDefaults() const {
    // A mesh without normals is lit as if it faced -z, as `Quad` does.
    if (!mLayout.Normals) glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::Normal), 0, 0, -1, 0);
    if (!mLayout.UVs) glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::UV), 0, 0, 0, 0);
    if (!mLayout.Colors) glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::Color), 1, 1, 1, 1);
    if (!mLayout.Extras) glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::Extra), 0, 1, 0, 0);
}

int Mesh::DrawSubMesh(int index) const {
    // Must come first, as the range below may need the index count that the upload records.
    if (!mUploaded) Upload();
    // Without sub-meshes `index` is ignored; with them, one out of range throws.
    const SubMesh range =
        mData.SubMeshes.empty() ? SubMesh{0, static_cast<uint32_t>(mLayout.IndexCount)} : mData.SubMeshes.at(index);
    glBindVertexArray(mVertexArray.Name());
    SetDefaults();
    // The offset is in bytes: a `FirstIndex` of 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.IndexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.FirstIndex * sizeof(uint32_t)));
    return static_cast<int>(range.IndexCount / 3);
}

} // namespace Flint

#pragma once

#include "engine/model/ModelElement.h"
#include "engine/model/Surface.h"
#include "engine/render/Mesh.h"

namespace Flint {

/// The look that a model's elements hand down to their children. Paint and shade are worked out for each face and
/// point, so they stay the elements on which they were written.
struct Finish {
    std::optional<ModelElement> paint;
    std::optional<ModelElement> shade;
    float glow = 0;
    float smooth = 0;
    float rim = 1;
    float alpha = 1;

    void Read(const ModelElement& element);
};

/// Turns the surface of one shape element into painted, shaded and skinned triangles of a mesh. Lives for that shape.
class SurfacePainter {
public:
    /// `weights` are those of each row of points; the last serves the rest.
    SurfacePainter(ModelElement element, Finish finish, const Mat4& toModel, std::vector<BoneWeight> weights)
        : mElement(std::move(element)), mFinish(std::move(finish)), mToModel(toModel), mWeights(std::move(weights)) {}

    /// Adds the front, and whatever the element asks for on top: a back (unless `culled` is false), a lining, stripes.
    void Add(Surface surface, bool culled, MeshData& mesh) const;

private:
    using FacePaints = std::vector<std::optional<Paint>>;

    /// What a point adds to the paint of its faces.
    struct PointLook {
        float shade = 1;
        float blend = 0;
        float alpha = 1;
        BoneWeight weight;
    };

    FacePaints PaintFaces(const Surface& surface) const;
    PointLook LookAt(const Surface::Point& point) const;
    void AddSide(const Surface& local, const FacePaints& paints, const Finish& finish, MeshData& mesh) const;

    ModelElement mElement;
    Finish mFinish;
    Mat4 mToModel;
    std::vector<BoneWeight> mWeights;
};

} // namespace Flint

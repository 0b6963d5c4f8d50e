#pragma once

#include "engine/model/ModelSource.h"
#include "engine/model/SurfacePainter.h"

#include <map>

namespace Flint {

/// Runs a model file from top to bottom, like a small program, and collects the bones and triangles that it makes.
/// Lives for one build.
class ModelBuilder {
public:
    static ModelSource Build(std::string_view path);

private:
    /// What an element takes over from its parent.
    struct Context {
        Mat4 toModel;
        int bone = ModelSource::NoBone;
        size_t layer = 0;
        /// Inside the reflected half of a <mirror>.
        bool mirrored = false;
        int depth = 0;
        Finish finish;
    };

    struct Layer {
        ModelSource::Layer made;
        MeshData mesh;
    };

    /// A shape with an id, kept for decals.
    struct NamedShape {
        Surface surface;
        Context context;
    };

    void RunChildren(const XmlElement& parent, const Context& context);
    void Run(const ModelElement& element, Context context);
    bool Declare(const ModelElement& element);
    void Place(const ModelElement& element, Context& context) const;
    void Compose(const ModelElement& element, Context context);

    void Use(const ModelElement& element, const Context& context);
    void SetArguments(const ModelElement& element, std::string_view target);
    void Repeat(const ModelElement& element, const Context& context);
    void Mirror(const ModelElement& element, Context context);
    int AddBone(const ModelElement& element, const Context& context);
    int FindBone(const ModelElement& element, std::string_view name) const;
    size_t FindOrAddLayer(const ModelElement& element, std::string_view name);

    void AddShape(const ModelElement& element, const Context& context, Surface surface);
    void AddDecal(const ModelElement& element, Context context);
    std::vector<BoneWeight> RowWeights(const ModelElement& element, const Context& context);
    uint8_t BoneSlot(const ModelElement& element, size_t layer, int bone);

    void AddPart(const ModelElement& element);
    void AddPalette(const ModelElement& element);
    ModelSource Finished();

    Variables mVariables;
    ModelSource mModel;
    std::vector<Mat4> mBoneToModel;
    std::vector<Layer> mLayers;
    std::map<std::string, XmlElement, std::less<>> mDefinitions;
    std::map<std::string, NamedShape, std::less<>> mShapes;
    std::vector<Paint> mParts;
    std::map<std::string, std::vector<Paint>> mRepaints;
};

} // namespace Flint

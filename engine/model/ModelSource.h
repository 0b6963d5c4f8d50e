#pragma once

#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Flint {

class Material;
class Mesh;
class Texture;

/// What a model file comes to: its bones, and one merged mesh for each renderer. Built once, cached, and shared by all
/// the Model behaviours that show it. docs/models.md describes the file.
struct ModelSource {
    static constexpr int PaletteSize = 8;
    /// The white texel of every face that is no recolourable part; column and row from the top.
    static constexpr glm::ivec2 PlainTexel{PaletteSize - 1, PaletteSize - 1};
    static constexpr int NoBone = -1;

    struct Bone {
        std::string name;
        /// An earlier bone, or NoBone.
        int parent = NoBone;
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };

    struct Layer {
        std::string name;
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        /// The bones behind the mesh's bind poses, where NoBone is the model's own object. Empty when it is rigid.
        std::vector<int> bones;
        bool active = true;
    };

    std::vector<Bone> bones;
    std::vector<Layer> layers;
    /// The repainted palettes, by name.
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> palettes;

    static std::shared_ptr<const ModelSource> Load(std::string_view path);

    /// Whether a resource path names something inside a model, as "Cast/Brute#Hard" does.
    static bool IsInside(std::string_view path) { return path.find('#') != path.npos; }
    static std::shared_ptr<Texture> LoadPalette(std::string_view path);
    static std::shared_ptr<Material> LoadMaterial(std::string_view path);
};

} // namespace Flint

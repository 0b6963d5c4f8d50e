/*
 * Loads models through the resource cache, and finds single palettes and materials inside them by
 * paths of the form model#name.
 */
#include "engine/model/ModelSource.h"

#include "engine/model/ModelBuilder.h"
#include "engine/scene/Resources.h"

#include <algorithm>

namespace Flint {

std::shared_ptr<const ModelSource> ModelSource::Load(std::string_view path) {
    return Resources<const ModelSource>::Get(path,
                                             [&] { return std::make_shared<ModelSource>(ModelBuilder::Build(path)); });
}

std::shared_ptr<Texture> ModelSource::LoadPalette(std::string_view path) {
    // "Cast/Brute#Hard" splits into the model "Cast/Brute" and the name "Hard". Without a '#',
    // mark is npos and mark + 1 wraps to 0, so the whole path serves as both model and name.
    const size_t mark = path.find('#');
    const auto model = Load(path.substr(0, mark));
    const auto palette = model->palettes.find(path.substr(mark + 1));
    if (palette == model->palettes.end()) throw ContentError(path, "the model has no such palette");
    return palette->second;
}

std::shared_ptr<Material> ModelSource::LoadMaterial(std::string_view path) {
    const size_t mark = path.find('#');
    const auto model = Load(path.substr(0, mark));
    const auto layer = std::ranges::find(model->layers, path.substr(mark + 1), &Layer::name);
    if (layer == model->layers.end()) throw ContentError(path, "the model has no such renderer");
    return layer->material;
}

} // namespace Flint

#include "ui/framework/VorThumbnailHelper.h"

#include "app/Vor.h"
#include "app/VorContext.h"

using namespace Flint;

namespace Vorlane::VorThumbnailHelper {

void Load(const std::string& address, const Ref<TextureWidget>& destination, const Ref<SceneObject>& placeholder) {
    if (!destination || address.empty()) return;
    // The destination is hidden until its picture comes, so it cannot wait for it itself.
    WebImages::Load(*Vor::Context, address, [destination, placeholder](std::shared_ptr<Texture> picture) {
        if (!picture || !destination) return;
        if (placeholder) placeholder->SetActive(false);
        destination->Object().SetActive(true);
        destination->Picture = std::move(picture);
    });
}

} // namespace Vorlane::VorThumbnailHelper

#pragma once

#include "engine/render/Texture.h"
#include "engine/widgets/Widget.h"

namespace Flint {

/// Shows a whole texture, such as a picture from the web, or without one a flat area of its tint. The texture is
/// taken to be opaque or premultiplied.
class TextureWidget : public Widget {
public:
    std::shared_ptr<Texture> Picture;

protected:
    void AddState(Fingerprint& state) override { state.Add(Picture.get()); }
    void Build(std::vector<Patch>& patches) override;

    FLINT_BEHAVIOUR(TextureWidget, Widget, Picture)
};

} // namespace Flint

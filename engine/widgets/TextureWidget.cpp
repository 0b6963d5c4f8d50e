/*
 * Draws its rectangle as one patch, with the whole texture or else the plain tint.
 */
#include "engine/widgets/TextureWidget.h"

#include "engine/scene/BehaviourType.h"

namespace Flint {

FLINT_REGISTER(TextureWidget);

void TextureWidget::Build(std::vector<Patch>& patches) {
    patches.push_back(Picture ? Patch(Picture, LocalRect(), {0, 0, 1, 1}, Tint) : SolidPatch(LocalRect(), Tint));
}

} // namespace Flint

#pragma once

#include "app/model/VorAccount.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Vorlane {

/// Recolours the parts of one hero. Each part owns a texel of the palette, so this gives the model a private copy of
/// its material and palette and writes into that. Texels count from the top left. Without a material it does nothing.
/// The player owns it.
class VorColorTextureMap {
public:
    VorColorTextureMap(std::shared_ptr<Flint::Material> material, Flint::Ref<Flint::SceneObject> root,
                       std::string shapeId);

    /// The write shows after ApplyPixelChanges. A texel outside the palette is ignored.
    void SetPixel(int x, int y, Flint::Color32 color);
    /// The part's texel, or the tint of the renderer that the row names instead.
    void SetPixel(const VorGameData::ColorCustomizeDataT& row, Flint::Color32 color);
    void ApplyPixelChanges();
    /// Transparent black for a texel outside the palette.
    Flint::Color32 GetOriginalColor(int x, int y) const;

    /// Applies colour texts by part; without any given, the account's for this shape.
    void ApplyCustomizing(const PartColors* colors = nullptr);
    /// Gives the renderers the shared material back.
    void Revert();

private:
    std::string mShapeId;
    Flint::Ref<Flint::SceneObject> mRoot;
    std::shared_ptr<Flint::Material> mOrgMaterial;
    std::vector<Flint::Ref<Flint::Renderer>> mOverridedRenderers;
    Flint::Image mOrgColors;
    std::shared_ptr<Flint::ImageTexture> mTexture;
    bool mDirty = false;
};

} // namespace Vorlane

/*
 * Swaps one shared material under a root for a copy whose palette can be written texel by texel.
 * The constructor keeps the original pixels, and the renderers it changed, for GetOriginalColor
 * and Revert. ApplyCustomizing looks up the colour of each part, writes it through SetPixel and
 * uploads the texture once at the end.
 */
#include "presentation/figure/VorColorTextureMap.h"

#include "app/Vor.h"
#include "foundation/KUtil.h"
#include "foundation/engine/KSceneExtenstion.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

VorColorTextureMap::VorColorTextureMap(std::shared_ptr<Material> material, Ref<SceneObject> root, std::string shapeId)
    : mShapeId(std::move(shapeId)), mRoot(std::move(root)), mOrgMaterial(std::move(material)) {
    if (!mOrgMaterial) return;
    const auto palette = std::dynamic_pointer_cast<ImageTexture>(mOrgMaterial->GetTexture(Property::MainTexture));
    if (!palette) throw std::invalid_argument("a customisable material needs a readable texture");
    mOrgColors = palette->Pixels();
    // Point filtering keeps the colours of neighbouring texels from blending into each other.
    mTexture = std::make_shared<ImageTexture>(mOrgColors, TextureFilter::Point);

    const std::shared_ptr<Material> overrided = mOrgMaterial->Copy();
    overrided->SetTexture(Property::MainTexture, mTexture);
    for (const Ref<Renderer>& renderer : mRoot->GetAllInChildren<Renderer>(Among::All)) {
        if (renderer->SharedMaterial() != mOrgMaterial) continue;
        renderer->Materials.front() = overrided;
        mOverridedRenderers.push_back(renderer);
    }
}

void VorColorTextureMap::SetPixel(int x, int y, Color32 color) {
    // Without a material the image is empty, so this also keeps the missing texture from being
    // used.
    if (!mOrgColors.Contains(x, y)) return;
    // Callers count y from the top and the image from the bottom: in a palette 8 high, y 0 is row
    // 7.
    const int row = mOrgColors.Height - 1 - y;
    if (mTexture->Pixels().At(x, row) == color) return;
    mTexture->SetPixel(x, row, color);
    mDirty = true;
}

void VorColorTextureMap::SetPixel(const VorGameData::ColorCustomizeDataT& row, Color32 color) {
    if (row.external.empty()) return SetPixel(row.texelX, row.texelY, color);
    if (const Ref<Renderer> renderer = KExtenstion::SearchForName<Renderer>(mRoot, row.external))
        renderer->OwnMaterial().SetColor(Property::Tint, color.ToColor());
}

void VorColorTextureMap::ApplyPixelChanges() {
    if (std::exchange(mDirty, false)) mTexture->Apply();
}

Color32 VorColorTextureMap::GetOriginalColor(int x, int y) const {
    return mOrgColors.Contains(x, y) ? mOrgColors.At(x, mOrgColors.Height - 1 - y) : Color32();
}

void VorColorTextureMap::ApplyCustomizing(const PartColors* colors) {
    // Colours passed in need no account, so a preview can be coloured without one.
    if (!mTexture || (!colors && (!Vor::Account || mShapeId.empty()))) return;
    const PartColors chosen = colors ? *colors : Vor::Account->FilterPartsColor(mShapeId);
    if (chosen.empty()) return;

    for (const auto& row : Vor::GameData->ColorCustomizeData) {
        if (row->shape != mShapeId) continue;
        const Color32 color = KUtil::StrToColor(chosen.Get(row->part));
        // An alpha of 0 stands for no colour, and the part is left as it is.
        if (color.a != 0) SetPixel(*row, color);
    }
    ApplyPixelChanges();
}

void VorColorTextureMap::Revert() {
    for (const Ref<Renderer>& renderer : mOverridedRenderers) {
        if (renderer && !renderer->Materials.empty()) renderer->Materials.front() = mOrgMaterial;
    }
}

} // namespace Vorlane

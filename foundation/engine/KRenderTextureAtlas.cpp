/*
 * Draws several regions into one texture within a single start and finish. Regions are stored by
 * number as a pixel viewport and a matching UV transform, both worked out when the region is set.
 * Between start and finish, choosing a region only moves the viewport. Afterwards a material gets
 * the whole texture together with the transform that narrows it to one region.
 */
#include "foundation/engine/KRenderTextureAtlas.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "foundation/KErrors.h"

#include <fmt/format.h>

namespace KestLib::Engine {

using namespace Flint;

KRenderTextureAtlas::KRenderTextureAtlas(int width, int height, bool depth)
    : mTexture(std::make_shared<RenderTexture>(width, height, RenderTexture::Options{.Depth = depth})) {}

KRenderTextureAtlas::KRenderTextureAtlas(std::shared_ptr<RenderTexture> existingTexture)
    : mTexture(std::move(existingTexture)) {}

// In a 256 by 256 atlas, a region at (128, 0) of size 128 by 128 with margin 4 has its corner at
// (132, 4) and measures 120 by 120. Its scale is then 0.46875 and its offset (0.515625, 0.015625).
// Setting a number again replaces its region.
void KRenderTextureAtlas::SetRegion(int regionId, int posX, int posY, int sizeX, int sizeY, int margin) {
    const Vec2 corner(posX + margin, posY + margin);
    const Vec2 size(sizeX - 2 * margin, sizeY - 2 * margin);
    const Vec2 whole(mTexture->Width(), mTexture->Height());
    mRegions[regionId] = {Rect::FromCorners(corner, corner + size), Vec4(size / whole, corner / whole)};
}

void KRenderTextureAtlas::Clear() {
    throw KNotImplemented("An atlas cannot be cleared");
}

void KRenderTextureAtlas::StartRendering(Color clearColor) {
    RequireRendering(false);
    Graphics::SetTarget(mTexture);
    Graphics::Clear(clearColor);
    mRenderingStarted = true;
}

void KRenderTextureAtlas::SetActiveRegion(int regionId) {
    RequireRendering(true);
    Graphics::SetViewport(RegionOf(regionId).ViewportRect);
}

void KRenderTextureAtlas::FinishRendering() {
    RequireRendering(true);
    mRenderingStarted = false;
    mTexture->DiscardContents(/*color=*/false, /*depth=*/true);
    Graphics::SetTarget(nullptr);
}

void KRenderTextureAtlas::SetRegionTextureToMaterial(int regionId, Material& material, PropertyId textureName,
                                                     PropertyId textureUVName) const {
    // The transform is read at this moment, so after a change of the region this call has to be
    // repeated.
    material.SetVector(textureUVName, GetRegionUVTransform(regionId));
    material.SetTexture(textureName, mTexture);
}

const KRenderTextureAtlas::Region& KRenderTextureAtlas::RegionOf(int regionId) const {
    const auto found = mRegions.find(regionId);
    if (found == mRegions.end()) throw std::logic_error(fmt::format("the atlas has no region {}", regionId));
    return found->second;
}

void KRenderTextureAtlas::RequireRendering(bool started) const {
    if (mRenderingStarted != started)
        throw std::logic_error(started ? "the atlas is not being rendered" : "the atlas is already being rendered");
}

} // namespace KestLib::Engine

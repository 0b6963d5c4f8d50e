#pragma once

#include "engine/render/PropertyId.h"
#include "engine/render/RenderTexture.h"

#include <map>

namespace Flint {
class Material;
}

namespace KestLib::Engine {

/// One render texture cut into numbered regions that are drawn one after another, so that many small pictures cost one
/// change of target and one clear. `StartRendering` and `FinishRendering` alternate; misuse throws std::logic_error.
class KRenderTextureAtlas {
public:
    struct Region {
        /// In pixels, inside the margin.
        Flint::Rect ViewportRect;
        /// Scale (xy) and offset (zw) from 0..1 into the region.
        Flint::Vec4 UVTransform;
    };

    KRenderTextureAtlas(int width, int height, bool depth);
    explicit KRenderTextureAtlas(std::shared_ptr<Flint::RenderTexture> existingTexture);

    void SetRegion(int regionId, int posX, int posY, int sizeX, int sizeY, int margin);
    void ResetRegions() { mRegions.clear(); }
    /// Not implemented: throws.
    void Clear();

    void StartRendering(Flint::Color clearColor);
    void SetActiveRegion(int regionId);
    void FinishRendering();

    const std::shared_ptr<Flint::RenderTexture>& GetAtlasTexture() const { return mTexture; }
    Flint::Vec4 GetRegionUVTransform(int regionId) const { return RegionOf(regionId).UVTransform; }
    void SetRegionTextureToMaterial(int regionId, Flint::Material& material, Flint::PropertyId textureName,
                                    Flint::PropertyId textureUVName) const;

private:
    const Region& RegionOf(int regionId) const;
    void RequireRendering(bool started) const;

    std::shared_ptr<Flint::RenderTexture> mTexture;
    std::map<int, Region> mRegions;
    bool mRenderingStarted = false;
};

} // namespace KestLib::Engine

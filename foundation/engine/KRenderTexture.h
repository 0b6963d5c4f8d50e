#pragma once

#include "engine/render/RenderTexture.h"

#include <map>

namespace KestLib::Engine {

/// A render texture with its clear colour, drawn into between `StartRender` and `FinishRender`. One that has a parent
/// draws while the parent does, and the parent cannot finish before it.
class KRenderTexture {
public:
    static KRenderTexture Create(int width, int height, bool depth, Flint::Color clearColor);
    static KRenderTexture From(std::shared_ptr<Flint::RenderTexture> rtt, Flint::Color clearColor);

    /// Sub-regions cannot be made: always null.
    std::unique_ptr<KRenderTexture> SubRegion(int, int, int, int) { return nullptr; }
    bool UseParentSubregion() const { return mParent != nullptr; }

    void StartRender();
    void FinishRender();

private:
    KRenderTexture(std::shared_ptr<Flint::RenderTexture> texture, Flint::Color clearColor);

    std::shared_ptr<Flint::RenderTexture> mTexture;
    KRenderTexture* mParent = nullptr;
    Flint::Rect mViewport;
    bool mRenderingStarted = false;
    int mActiveChildren = 0;
    Flint::Color mClearColor;
    bool mDepth;
};

/// Render textures with a depth buffer, lent out by size and kept for the whole run.
class KRenderTexturePool {
public:
    static std::shared_ptr<Flint::RenderTexture> Get(int width, int height);
    /// A texture that is not the pool's is ignored; one that is not lent out throws.
    static void Release(const Flint::RenderTexture& rtt);

    static int Hash(const Flint::RenderTexture& rtt) { return Hash(rtt.Width(), rtt.Height()); }
    static int Hash(int width, int height) { return width << 16 | height; }

private:
    struct Item {
        /// True while the texture is lent out.
        bool InActive;
        std::shared_ptr<Flint::RenderTexture> Texture;
    };

    static inline std::multimap<int, Item> mItems;
};

} // namespace KestLib::Engine

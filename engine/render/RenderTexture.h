#pragma once

#include "engine/render/Texture.h"

namespace Flint {

/// A texture that cameras and command buffers draw into: 8-bit RGBA, with a 24-bit depth buffer on request. It starts
/// transparent black.
class RenderTexture final : public Texture {
public:
    struct Options {
        bool Depth = false;
    };

    RenderTexture(int width, int height, Options options);
    RenderTexture(int width, int height) : RenderTexture(width, height, Options{}) {}

    bool HasDepth() const { return mOptions.Depth; }

    /// Says that what the texture holds is not needed again, which saves some cards from keeping it.
    void DiscardContents(bool color = true, bool depth = true);
    /// Gives back the texture's memory until it is next used, when it starts transparent black again.
    void Release();
    Image ReadPixels();

    void Bind() override;
    void BindForDrawing();
    /// For drawing into this texture with the depth and stencil of `other`, which is as large and has them.
    void BindForDrawing(RenderTexture& other);
    void BindForReading();

private:
    void Create();

    Options mOptions;
    GlObject mTexture;
    GlObject mDepth;
    GlObject mFramebuffer;
    GlObject mBorrowingFramebuffer;
};

} // namespace Flint

#pragma once

#include "engine/render/Texture.h"

#include <vector>

namespace Flint {

/// A texture that pictures are pasted into piece by piece and that keeps no copy of its pixels, which would double what
/// it costs: a picture waits in memory only until the texture is next drawn, and then goes to the graphics card on its
/// own. It starts with a few rows and grows by as many again whenever its owner reaches further down, moving what it
/// holds into the larger one. The atlas's pages are such textures.
class GrowingTexture : public Texture {
public:
    GrowingTexture(int width, int firstRows, int mostRows)
        : Texture(width, firstRows), mStep(firstRows), mMostRows(mostRows) {}

    void Paste(Image picture, int x, int y) { mWaiting.push_back({std::move(picture), x, y}); }

    /// Makes room for the rows below `top`, and says whether that changed the texture's height.
    bool Reach(int top);

    void Bind() override;

private:
    struct Waiting {
        Image Picture;
        int X = 0;
        int Y = 0;
    };

    void Grow();
    /// Copies the rows of the smaller texture into the bound one, through a framebuffer of its own so that the
    /// target of the draw in progress stays as it is.
    void CopyRows(const GlObject& smaller) const;
    /// A new texture's contents are undefined, and the margins between pictures must stay clear.
    void ClearFrom(int row) const;

    int mStep;
    int mMostRows;
    std::vector<Waiting> mWaiting;
    GlObject mTexture;
    /// The rows of the texture on the graphics card, which lags behind the height until the next draw.
    int mRows = 0;
};

} // namespace Flint

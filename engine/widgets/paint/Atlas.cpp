#include "engine/widgets/paint/Atlas.h"

#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

namespace Flint {

/// A page that keeps no copy of its pixels, which would double what the atlas costs: a picture waits in memory only
/// until the page is next drawn, and then goes to the graphics card on its own.
class AtlasPage final : public Texture {
public:
    AtlasPage() : Texture(Atlas::PageSize, Atlas::PageSize) {}

    void Paste(Image picture, int x, int y) { mWaiting.push_back({std::move(picture), x, y}); }

    void Bind() override {
        if (!mTexture) {
            mTexture = Allocate(TextureFilter::Linear, TextureWrap::Clamp, GL_RGBA8);
            Clear();
        }
        glBindTexture(GL_TEXTURE_2D, mTexture.Name());
        for (const auto& [picture, x, y] : std::exchange(mWaiting, {}))
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, picture.Width, picture.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                            picture.Pixels.data());
    }

private:
    struct Waiting {
        Image Picture;
        int X = 0;
        int Y = 0;
    };

    /// A new texture's contents are undefined, and the margins between pictures must stay clear.
    void Clear() const {
        constexpr int Strip = 64;
        const std::vector<Color32> clear(static_cast<size_t>(Width()) * Strip);
        for (int y = 0; y < Height(); y += Strip)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, Width(), std::min(Strip, Height() - y), GL_RGBA, GL_UNSIGNED_BYTE,
                            clear.data());
    }

    std::vector<Waiting> mWaiting;
    GlObject mTexture;
};

namespace {

constexpr size_t MostPages = 5;
constexpr int ShelfStep = 8;

void Premultiply(Image& image) {
    for (Color32& pixel : image.Pixels) {
        const auto scaled = [alpha = pixel.a](int channel) { return uint8_t((channel * alpha + 127) / 255); };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
}

Image WithEdgesRepeated(const Image& image) {
    Image framed(image.Width + 2, image.Height + 2);
    for (int y = 0; y < framed.Height; ++y) {
        for (int x = 0; x < framed.Width; ++x)
            framed.At(x, y) = image.At(std::clamp(x - 1, 0, image.Width - 1), std::clamp(y - 1, 0, image.Height - 1));
    }
    return framed;
}

} // namespace

Atlas& Atlas::Shared() {
    static Atlas atlas;
    return atlas;
}

const Atlas::Region& Atlas::Find(uint64_t key, const std::function<Picture()>& make) {
    const auto found = mRegions.find(key);
    return found != mRegions.end() ? found->second : mRegions[key] = Pack(make());
}

void Atlas::Trim() {
    if (mPages.size() <= MostPages) return;
    mRegions.clear();
    mPages.clear();
    mShelves.clear();
    ++mGeneration;
}

Atlas::Region Atlas::Pack(Picture picture) {
    Image& image = picture.Pixels;
    // A repeated edge takes room of its own, so that the margin around it stays clear.
    const int frame = picture.RepeatsEdges ? 1 : 0;
    if (image.Pixels.empty() || std::max(image.Width, image.Height) + 2 * frame > LargestPicture) return {};

    Shelf& shelf = ShelfFor(image.Width + 2 * frame + Margin, image.Height + 2 * frame + Margin);
    const int x = shelf.Used;
    shelf.Used += image.Width + 2 * frame + Margin;

    const auto& page = mPages[shelf.Page];
    Premultiply(image);
    const Rect pixels{float(x + frame), float(shelf.Bottom + frame), float(image.Width), float(image.Height)};
    page->Paste(frame ? WithEdgesRepeated(image) : std::move(image), x, shelf.Bottom);
    return {page, pixels, picture.Offset};
}

Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
    for (Shelf& shelf : mShelves) {
        const bool snug = shelf.Height >= height && shelf.Height <= height + height / 2 + ShelfStep;
        if (snug && shelf.Used + width <= PageSize) return shelf;
    }

    const int rounded = std::min((height + ShelfStep - 1) / ShelfStep * ShelfStep, PageSize - Margin);
    int bottom = mShelves.empty() ? PageSize : mShelves.back().Bottom + mShelves.back().Height;
    if (bottom + rounded > PageSize) {
        mPages.push_back(std::make_shared<AtlasPage>());
        bottom = Margin;
    }
    return mShelves.emplace_back(mPages.size() - 1, bottom, rounded, Margin);
}

} // namespace Flint

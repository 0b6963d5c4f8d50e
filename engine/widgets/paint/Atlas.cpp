#include "engine/widgets/paint/Atlas.h"

#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

namespace Flint {

/// A page that keeps no copy of its pixels, which would double what the atlas costs: a picture waits in memory only
/// until the page is next drawn, and then goes to the graphics card on its own. The texture starts with a few rows
/// and doubles as shelves rise, moving what it holds into the larger one.
class AtlasPage final : public Texture {
public:
    static constexpr int FirstRows = 256;

    AtlasPage() : Texture(Atlas::PageSize, FirstRows) {}

    void Paste(Image picture, int x, int y) { mWaiting.push_back({std::move(picture), x, y}); }

    /// Makes room for the rows below `top`, and says whether that changed the page's height.
    bool Reach(int top) {
        if (top <= Height()) return false;
        int rows = Height();
        while (rows < top)
            rows *= 2;
        Resize(Width(), std::min(rows, Atlas::PageSize));
        return true;
    }

    void Bind() override {
        if (mRows != Height()) Grow();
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

    void Grow() {
        GlObject smaller = std::exchange(mTexture, Allocate(TextureFilter::Linear, TextureWrap::Clamp, GL_RGBA8));
        if (smaller) CopyRows(smaller);
        ClearFrom(mRows);
        mRows = Height();
    }

    /// Copies the rows of the smaller texture into the bound one, through a framebuffer of its own so that the
    /// target of the draw in progress stays as it is.
    void CopyRows(const GlObject& smaller) const {
        GLint reading = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
        const GlObject framebuffer(GlObject::Kind::Framebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.Name());
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, smaller.Name(), 0);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, Width(), mRows);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    }

    /// A new texture's contents are undefined, and the margins between pictures must stay clear.
    void ClearFrom(int row) const {
        constexpr int Strip = 64;
        const std::vector<Color32> clear(static_cast<size_t>(Width()) * Strip);
        for (int y = row; y < Height(); y += Strip)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, Width(), std::min(Strip, Height() - y), GL_RGBA, GL_UNSIGNED_BYTE,
                            clear.data());
    }

    std::vector<Waiting> mWaiting;
    GlObject mTexture;
    /// The rows of the texture on the graphics card, which lags behind the page's height until the next draw.
    int mRows = 0;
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

Vec2 Atlas::Region::Uv(Vec2 pixel) const {
    if (!Page) return {};
    return (Pixels.Min() + pixel) / Vec2(Page->Width(), Page->Height());
}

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
    if (page->Reach(shelf.Bottom + shelf.Height)) ++mGeneration;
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

#pragma once

#include "engine/render/Image.h"
#include "engine/render/gl/GlObject.h"

#include <boost/describe.hpp>

#include <memory>

namespace Flint {

BOOST_DEFINE_ENUM_CLASS(TextureFilter, Point, Linear, Mipmapped)
BOOST_DEFINE_ENUM_CLASS(TextureWrap, Clamp, Repeat)

/// A picture that a material can sample. Materials share it; it reaches the graphics card when first drawn.
class Texture {
public:
    virtual ~Texture() = default;

    /// The drawing content/textures/<path>.svg, at its own size. Its root may say data-filter="point|linear|mipmapped"
    /// and data-wrap="clamp|repeat".
    static std::shared_ptr<Texture> Load(std::string_view path);
    /// What a shader samples where its material gives no texture.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    /// Binds the up-to-date texture to the active unit.
    virtual void Bind() = 0;

protected:
    Texture(int width, int height) : mWidth(width), mHeight(height) {}

    /// Makes the texture object, without contents, and leaves it bound. The format is the driver's number for it.
    GlObject Allocate(TextureFilter filter, TextureWrap wrap, unsigned format) const;
    /// For a texture that grows: the size that the next `Allocate` makes.
    void Resize(int width, int height) {
        mWidth = width;
        mHeight = height;
    }

private:
    int mWidth;
    int mHeight;
};

/// A texture whose pixels stay in memory, to be read and rewritten: a palette, an atlas, a page of glyphs.
class ImageTexture final : public Texture {
public:
    explicit ImageTexture(Image image, TextureFilter filter = TextureFilter::Linear,
                          TextureWrap wrap = TextureWrap::Clamp);

    const Image& Pixels() const { return mImage; }
    /// A pixel outside the texture is ignored.
    void SetPixel(int x, int y, Color32 color);
    void Paste(const Image& source, int x, int y);
    /// Lets the writes so far show. Only the rows that changed are sent again.
    void Apply();

    void Bind() override;

private:
    struct Rows {
        int Begin = 0;
        int End = 0;

        bool Empty() const { return Begin >= End; }
        void Add(Rows other);
    };

    Image mImage;
    TextureFilter mFilter;
    TextureWrap mWrap;
    Rows mWritten;
    Rows mToUpload;
    GlObject mTexture;
};

/// A drawing that is only ever sampled, such as a texture of content/textures: its pixels wait in memory until its
/// first draw and are not kept once they are on the graphics card.
class DrawingTexture final : public Texture {
public:
    DrawingTexture(Image image, TextureFilter filter, TextureWrap wrap);

    void Bind() override;

private:
    Image mImage;
    TextureFilter mFilter;
    TextureWrap mWrap;
    GlObject mTexture;
};

} // namespace Flint

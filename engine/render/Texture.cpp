/*
 * Loads drawings as textures, makes their objects on the graphics card and sends the pixels there
 * at the first bind. An ImageTexture keeps its pixels and passes changed rows through two ranges,
 * first written and then to upload, so an edit shows only after Apply and the next Bind. A
 * DrawingTexture sends its pixels once and then drops them.
 */
#include "engine/render/Texture.h"

#include "engine/core/Xml.h"
#include "engine/model/ModelSource.h"
#include "engine/scene/Resources.h"

#include <GLES3/gl3.h>
#include <bit>
#include <fmt/format.h>

namespace Flint {

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    // Pictures inside a model are handed to the model's loader and do not enter this cache.
    if (ModelSource::IsInside(path)) return ModelSource::LoadPalette(path);
    return Resources<Texture>::Get(path, [&]() -> std::shared_ptr<Texture> {
        const std::string file = fmt::format("textures/{}.svg", path);
        const std::string svg = Content::Read(file);
        const XmlElement root = XmlElement::FromText(svg, file);
        if (!root.Has("width") || !root.Has("height")) root.Fail("a texture's drawing needs a width and a height");
        return std::make_shared<DrawingTexture>(Image::FromSvg(svg), root.Get("data-filter", TextureFilter::Linear),
                                                root.Get("data-wrap", TextureWrap::Clamp));
    });
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white =
        std::make_shared<ImageTexture>(Image(1, 1, Color32::From(Color::White())), TextureFilter::Point);
    return white;
}

GlObject Texture::Allocate(TextureFilter filter, TextureWrap wrap, unsigned format) const {
    const bool mipmapped = filter == TextureFilter::Mipmapped;
    // Magnifying never uses smaller levels, so a mipmapped texture is magnified as a linear one.
    const GLint magnify = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint edge = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // One level for each halving of the longer side down to 1: 256 by 64 gives 9 levels. The
    // storage made below is fixed in size and level count.
    const int levels = mipmapped ? std::bit_width(static_cast<unsigned>(std::max(mWidth, mHeight))) : 1;

    GlObject texture(GlObject::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    glTexStorage2D(GL_TEXTURE_2D, levels, format, mWidth, mHeight);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
    return texture;
}

void ImageTexture::Rows::Add(Rows other) {
    // An empty range must not take part, or its Begin of 0 would stretch the result to the top
    // row.
    if (other.Empty()) return;
    *this = Empty() ? other : Rows{std::min(Begin, other.Begin), std::max(End, other.End)};
}

// All rows start as waiting for upload, so a new texture shows without a call to Apply. The base
// reads the size before the image is moved away.
ImageTexture::ImageTexture(Image image, TextureFilter filter, TextureWrap wrap)
    : Texture(image.Width, image.Height),
      mImage(std::move(image)),
      mFilter(filter),
      mWrap(wrap),
      mToUpload{0, Height()} {}

void ImageTexture::SetPixel(int x, int y, Color32 color) {
    if (!mImage.Contains(x, y)) return;
    mImage.At(x, y) = color;
    mWritten.Add({y, y + 1});
}

void ImageTexture::Paste(const Image& source, int x, int y) {
    mImage.Paste(source, x, y);
    // The range is cut to the texture: 5 rows pasted at y -2 mark rows 0 up to 3. A paste wholly
    // above or below gives an empty range, which Add ignores.
    mWritten.Add({std::max(y, 0), std::min(y + source.Height, Height())});
}

void ImageTexture::Apply() {
    // Adds to what still waits, so two calls before one Bind lose nothing.
    mToUpload.Add(std::exchange(mWritten, {}));
}

void ImageTexture::Bind() {
    if (!mTexture) mTexture = Allocate(mFilter, mWrap, GL_RGBA8);
    glBindTexture(GL_TEXTURE_2D, mTexture.Name());
    if (mToUpload.Empty()) return;

    const Rows rows = std::exchange(mToUpload, {});
    // Sends whole rows, from the first changed one on. Edits to rows 2 and 10 send all of 2 to 10,
    // since one range spans both.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.Begin, Width(), rows.End - rows.Begin, GL_RGBA, GL_UNSIGNED_BYTE,
                    &mImage.At(0, rows.Begin));
    // The smaller levels are derived from the first, so they are made again after each upload.
    if (mFilter == TextureFilter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

DrawingTexture::DrawingTexture(Image image, TextureFilter filter, TextureWrap wrap)
    : Texture(image.Width, image.Height), mImage(std::move(image)), mFilter(filter), mWrap(wrap) {}

void DrawingTexture::Bind() {
    if (mTexture) {
        glBindTexture(GL_TEXTURE_2D, mTexture.Name());
        return;
    }
    mTexture = Allocate(mFilter, mWrap, GL_RGBA8);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, mImage.Pixels.data());
    if (mFilter == TextureFilter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    // The driver has taken its copy by the time the upload call returns. From here on mTexture
    // holds the only one, so it cannot be made again from memory.
    mImage = {};
}

} // namespace Flint

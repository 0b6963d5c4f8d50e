#include "engine/widgets/paint/Atlas.h"

#include "engine/render/Texture.h"

namespace Flint {
namespace {

constexpr size_t MostPages = 5;
constexpr int ShelfStep = 8;

void Premultiply(Image& image) {
    for (Color32& pixel : image.Pixels) {
        const auto scaled = [alpha = pixel.a](int channel) { return uint8_t((channel * alpha + 127) / 255); };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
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
    if (image.Pixels.empty() || std::max(image.Width, image.Height) > LargestPicture) return {};

    Shelf& shelf = ShelfFor(image.Width + Margin, image.Height + Margin);
    const int x = shelf.Used;
    shelf.Used += image.Width + Margin;

    const auto& page = mPages[shelf.Page];
    Premultiply(image);
    page->Paste(image, x, shelf.Bottom);
    page->Apply();
    return {page, {float(x), float(shelf.Bottom), float(image.Width), float(image.Height)}, picture.Offset};
}

Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
    for (Shelf& shelf : mShelves) {
        const bool snug = shelf.Height >= height && shelf.Height <= height + height / 2 + ShelfStep;
        if (snug && shelf.Used + width <= PageSize) return shelf;
    }

    const int rounded = std::min((height + ShelfStep - 1) / ShelfStep * ShelfStep, PageSize - Margin);
    int bottom = mShelves.empty() ? PageSize : mShelves.back().Bottom + mShelves.back().Height;
    if (bottom + rounded > PageSize) {
        mPages.push_back(std::make_shared<ImageTexture>(Image(PageSize, PageSize)));
        bottom = Margin;
    }
    return mShelves.emplace_back(mPages.size() - 1, bottom, rounded, Margin);
}

} // namespace Flint

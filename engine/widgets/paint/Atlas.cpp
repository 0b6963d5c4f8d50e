#include "engine/widgets/paint/Atlas.h"

#include "engine/render/GrowingTexture.h"

namespace Flint {

/// A page of the atlas: a texture as wide as a page that grows, a few rows at first, up to a page's height; or one
/// that holds a single large picture and its margin, at their size.
class AtlasPage final : public GrowingTexture {
public:
    static constexpr int FirstRows = 256;

    AtlasPage() : GrowingTexture(Atlas::PageSize, FirstRows, Atlas::PageSize) {}
    AtlasPage(int width, int height) : GrowingTexture(width, height, height) {}
};

namespace {

constexpr size_t MostPages = 5;
constexpr int ShelfStep = 8;

/// A shelf is as tall as the tallest picture on it and goes across the whole page, so a few large pictures, such as
/// banners and panels, would leave most of a page empty beside them; each of those has a texture of its own.
bool IsLarge(int width, int height) {
    return height > 128 || width > 512;
}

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

/// How far in from every side the picture's pixels are all opaque: each pixel that is not pushes the edge past it.
std::optional<int> SolidInsetOf(const Image& image) {
    // A shape's edge fades over a few pixels; one that is not solid past this far in has no solid core worth having.
    constexpr int FarthestInset = 16;
    int inset = 0;
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            if (image.At(x, y).a == 255) continue;
            inset = std::max(inset, 1 + std::min({x, y, image.Width - 1 - x, image.Height - 1 - y}));
            if (inset > FarthestInset) return std::nullopt;
        }
    }
    if (2 * inset >= std::min(image.Width, image.Height)) return std::nullopt;
    return inset;
}

/// Fills in how far the clear pixels reach in from each side and each corner of a picture.
void MeasureClearEdges(const Image& image, Atlas::Region& region) {
    std::array<int, 4> sides{image.Width, image.Height, image.Width, image.Height};
    std::array<int, 4> corners;
    corners.fill(image.Width + image.Height);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            if (image.At(x, y).a == 0) continue;
            const int left = x, bottom = y, right = image.Width - 1 - x, top = image.Height - 1 - y;
            sides = {std::min(sides[0], left), std::min(sides[1], bottom), std::min(sides[2], right),
                     std::min(sides[3], top)};
            corners = {std::min(corners[0], left + bottom), std::min(corners[1], right + bottom),
                       std::min(corners[2], right + top), std::min(corners[3], left + top)};
        }
    }
    // A clear picture shows nothing anywhere, and is left whole.
    if (sides[0] == image.Width) return;
    region.ClearSides = sides;
    region.ClearCorners = corners;
}

} // namespace

Vec2 Atlas::Region::Uv(Vec2 pixel) const {
    if (!Page) return {};
    return (Pixels.Min() + pixel) / Vec2(Page->Width(), Page->Height());
}

void Atlas::Region::LeaveOutClearEdges(const Rect& shown, Vec2 shownFrom, Patch& patch) const {
    // A screen pixel blends the four picture pixels nearest to where it samples, so it shows nothing when they are
    // all clear: that holds up to half a pixel short of the clear pixels along a side, and one pixel along a
    // diagonal. The cuts keep another half pixel to spare.
    constexpr float SideSpare = 1;
    constexpr float CornerSpare = 1.5f;
    const Vec2 size = Pixels.Size();
    const Vec2 span = size - 2.f * shownFrom;
    if (span.x <= 0 || span.y <= 0) return;
    const Vec2 scale = shown.Size() / span;
    const auto keep = [&](Vec2 pixel, Vec2 inwards) {
        patch.Cut(shown.Min() + (pixel - shownFrom) * scale, inwards / scale);
    };
    const auto& [left, bottom, right, top] = ClearSides;
    keep({left - SideSpare, 0}, {1, 0});
    keep({0, bottom - SideSpare}, {0, 1});
    keep({size.x - right + SideSpare, 0}, {-1, 0});
    keep({0, size.y - top + SideSpare}, {0, -1});
    const auto& [bottomLeft, bottomRight, topRight, topLeft] = ClearCorners;
    keep({bottomLeft - CornerSpare, 0}, {1, 1});
    keep({size.x - bottomRight + CornerSpare, 0}, {-1, 1});
    keep({size.x, size.y - topRight + CornerSpare}, {-1, -1});
    keep({0, size.y - topLeft + CornerSpare}, {1, -1});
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
    // Large pictures count by their area, as pages that they would have filled.
    constexpr size_t PagePixels = size_t(PageSize) * PageSize;
    if (mPages.size() + mLargePixels / PagePixels <= MostPages) return;
    mRegions.clear();
    mPages.clear();
    mShelves.clear();
    mLargePixels = 0;
    ++mGeneration;
}

Atlas::Region Atlas::Pack(Picture picture) {
    Image& image = picture.Pixels;
    // A repeated edge takes room of its own, so that the margin around it stays clear.
    const int frame = picture.RepeatsEdges ? 1 : 0;
    if (image.Pixels.empty() || std::max(image.Width, image.Height) + 2 * frame > LargestPicture) return {};

    const int width = image.Width + 2 * frame;
    const int height = image.Height + 2 * frame;
    std::shared_ptr<AtlasPage> page;
    glm::ivec2 corner{Margin};
    if (IsLarge(width, height)) {
        page = std::make_shared<AtlasPage>(width + 2 * Margin, height + 2 * Margin);
        mLargePixels += size_t(page->Width()) * page->Height();
    } else {
        Shelf& shelf = ShelfFor(width + Margin, height + Margin);
        corner = {shelf.Used, shelf.Bottom};
        shelf.Used += width + Margin;
        page = mPages[shelf.Page];
        if (page->Reach(shelf.Bottom + shelf.Height)) ++mGeneration;
    }
    Premultiply(image);
    const std::optional<int> solidInset = SolidInsetOf(image);
    const Rect pixels{float(corner.x + frame), float(corner.y + frame), float(image.Width), float(image.Height)};
    Region region{page, pixels, picture.Offset, solidInset};
    MeasureClearEdges(image, region);
    page->Paste(frame ? WithEdgesRepeated(image) : std::move(image), corner.x, corner.y);
    return region;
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

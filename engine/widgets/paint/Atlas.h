#pragma once

#include "engine/render/Image.h"
#include "engine/widgets/paint/Patch.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Flint {

class AtlasPage;
class Texture;

/// The textures that all sprites and glyphs share, so that a panel is drawn in one call. A picture is made and packed
/// when it is first shown, at the size it is shown. Pages hold premultiplied colours. A page's texture holds only the
/// rows that are in use, rounded up to a power of two, and grows as pictures come. A large picture has a page of its
/// own.
class Atlas {
public:
    static constexpr int PageSize = 2048;
    /// Clear pixels around every picture: one to fade its edge into, one to keep the neighbour out.
    static constexpr int Margin = 2;
    static constexpr int LargestPicture = PageSize - 2 * Margin;

    struct Picture {
        Image Pixels;
        /// Where its bottom left corner lies from the point that it hangs on.
        Vec2 Offset;
        /// Repeats the outermost pixels once into the margin, for a picture that is drawn to its very edge. A screen
        /// pixel that the edge only partly covers takes its colour from its centre, which may lie just outside.
        bool RepeatsEdges = false;
    };

    struct Region {
        /// None for an empty picture.
        std::shared_ptr<Texture> Page;
        Rect Pixels;
        Vec2 Offset;
        /// The fewest pixels to take off every side to leave only fully opaque ones; none when nothing is left.
        std::optional<int> SolidInset;
        /// How far clear pixels reach in, counted in whole pixels: from the left, bottom, right and top sides, and in
        /// steps across and up or down from the bottom left, bottom right, top right and top left corners.
        std::array<int, 4> ClearSides{};
        std::array<int, 4> ClearCorners{};

        /// The texture coordinate of a point given in pixels from the picture's bottom left corner, until the next
        /// change of generation.
        Vec2 Uv(Vec2 pixel) const;
        /// Cuts away what of a patch of this picture lies over nothing but its clear pixels, which would cost
        /// blending and show nothing. `shown` is where the patch lies, and `shownFrom` the picture's pixel at its
        /// bottom left corner.
        void LeaveOutClearEdges(const Rect& shown, Vec2 shownFrom, Patch& patch) const;
    };

    static Atlas& Shared();

    const Region& Find(uint64_t key, const std::function<Picture()>& make);

    /// Between frames: starts afresh when too many pages have filled up with what may never be shown again.
    void Trim();
    /// Changes when regions found earlier have become void, or their texture coordinates have moved.
    int Generation() const { return mGeneration; }

private:
    struct Shelf {
        size_t Page = 0;
        int Bottom = 0;
        int Height = 0;
        int Used = 0;
    };

    Region Pack(Picture picture);
    Shelf& ShelfFor(int width, int height);

    std::unordered_map<uint64_t, Region> mRegions;
    std::vector<std::shared_ptr<AtlasPage>> mPages;
    std::vector<Shelf> mShelves;
    /// Of the pictures that have pages of their own.
    size_t mLargePixels = 0;
    int mGeneration = 0;
};

} // namespace Flint

#pragma once

#include "engine/widgets/paint/Atlas.h"

#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace Flint {

/// One font file: it turns characters into glyphs and glyphs into pictures. `Fonts` owns them all for the whole run.
class Face {
public:
    /// Lengths are in ems.
    struct Shaped {
        uint32_t Id = 0;
        /// The index of the first character that the glyph stands for.
        size_t Character = 0;
        float Advance = 0;
        Vec2 Offset;
    };

    /// Lengths are in pixels.
    struct Cut {
        float Size = 0;
        float SlantDegrees = 0;
        /// How far the shape is grown on every side, for an outline.
        float Spread = 0;
        /// The part of a pixel by which the glyph stands to the right.
        float Shift = 0;
    };

    /// `embolden`, in ems, thickens a face that has no bold of its own.
    Face(FT_LibraryRec_* library, const std::string& file, int index, float embolden);

    bool Has(char32_t character) const;
    /// The glyphs of `count` characters from `first` on.
    std::vector<Shaped> Shape(std::u32string_view text, size_t first, size_t count) const;

    /// The glyph in white in the shared atlas, hanging on its origin on the baseline.
    const Atlas::Region& Packed(uint32_t glyph, const Cut& cut) const;
    /// The glyph as the data of an SVG path, where y runs down.
    std::string SvgPath(uint32_t glyph, Vec2 origin, float size) const;

private:
    bool LoadOutline(uint32_t glyph, float size) const;
    Atlas::Picture Rasterise(uint32_t glyph, const Cut& cut) const;

    std::shared_ptr<FT_FaceRec_> mFace;
    std::shared_ptr<hb_font_t> mShaper;
    float mEmbolden;
};

} // namespace Flint

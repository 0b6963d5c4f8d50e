/*
 * Opens one font file in both FreeType, for outlines, and HarfBuzz, for shaping, and turns text
 * into glyph ids with places, then ids into atlas pictures or SVG paths. Pictures and paths both
 * start from LoadOutline, which leaves its result in the face's single glyph slot, so a caller
 * must use or copy it before the next load. Shaping gives ems, while rasterising works in pixels.
 */
#include "engine/widgets/text/Face.h"

#include "engine/widgets/paint/Fingerprint.h"

#include <fmt/format.h>
#include <ft2build.h>
#include <hb.h>

#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_STROKER_H

namespace Flint {
namespace {

// FreeType measures outlines in 64ths of a pixel, so 1.5 pixels become 96.
constexpr float Subpixels = 64;
constexpr FT_Fixed FixedOne = 0x10000;

FT_Pos ToSubpixels(float pixels) {
    return std::lround(pixels * Subpixels);
}

// Swaps the glyph for the outer border of its stroke and frees the old one. Without a stroker the
// glyph stays as it was.
void Spread(FT_Glyph& glyph, float pixels) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(glyph->library, &stroker) != 0) return;
    FT_Stroker_Set(stroker, ToSubpixels(pixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/false, /*destroy=*/true);
    FT_Stroker_Done(stroker);
}

Atlas::Picture ToPicture(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& bitmap = glyph.bitmap;
    Image image(int(bitmap.width), int(bitmap.rows));
    for (int y = 0; y < image.Height; ++y) {
        // The bitmap's rows run from the top and the image's from the bottom: of 18 rows, y = 0
        // reads row 17.
        const uint8_t* row = bitmap.buffer + ptrdiff_t(image.Height - 1 - y) * bitmap.pitch;
        for (int x = 0; x < image.Width; ++x)
            image.At(x, y) = {255, 255, 255, row[x]};
    }
    // The bottom left corner relative to the origin on the baseline: a top of 14 with 18 rows
    // gives -4, for a descender.
    return {std::move(image), Vec2(glyph.left, glyph.top - int(bitmap.rows))};
}

struct PathWriter {
    Vec2 Origin;
    std::string Data;

    // The points come before the untyped writer to match FreeType's callbacks. With the origin at
    // (10, 50), a move to (128, 64) writes "M12.00 49.00 ". Any result but 0 would stop the walk.
    template <char Command, class... Points>
    static int Write(const Points*... points, void* writer) {
        auto& [origin, data] = *static_cast<PathWriter*>(writer);
        data += Command;
        for (const FT_Vector* point : {points...})
            data += fmt::format("{:.2f} {:.2f} ", origin.x + float(point->x) / Subpixels,
                                origin.y - float(point->y) / Subpixels);
        return 0;
    }
};

} // namespace

Face::Face(FT_LibraryRec_* library, const std::string& file, int index, float embolden) : mEmbolden(embolden) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0) throw std::runtime_error("Cannot read the font " + file);
    mFace.reset(face, FT_Done_Face);

    // The shaper holds its own references to the tables and bytes, so these locals may go.
    const std::shared_ptr<hb_blob_t> bytes(hb_blob_create_from_file(file.c_str()), hb_blob_destroy);
    const std::shared_ptr<hb_face_t> tables(hb_face_create(bytes.get(), index), hb_face_destroy);
    mShaper.reset(hb_font_create(tables.get()), hb_font_destroy);
}

bool Face::Has(char32_t character) const {
    return FT_Get_Char_Index(mFace.get(), character) != 0;
}

std::vector<Face::Shaped> Face::Shape(std::u32string_view text, size_t first, size_t count) const {
    const std::shared_ptr<hb_buffer_t> buffer(hb_buffer_create(), hb_buffer_destroy);
    // The whole text goes in, so that clusters count from its start and not from `first`, and
    // neighbours give context.
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), int(text.size()), first,
                        int(count));
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    // A ligature would hide the place between two letters from the caret and from letter spacing.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(mShaper.get(), buffer.get(), &noLigatures, 1);

    unsigned length = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &length);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    const float em = mFace->units_per_EM;
    std::vector<Shaped> shaped;
    for (unsigned i = 0; i < length; ++i) {
        const float advance = float(places[i].x_advance) / em;
        // A mark without an advance sits on its letter and must stay at 0, or emboldening would
        // push the next letter away.
        shaped.push_back({glyphs[i].codepoint, glyphs[i].cluster, advance > 0 ? advance + mEmbolden : 0,
                          Vec2(places[i].x_offset, places[i].y_offset) / em});
    }
    return shaped;
}

const Atlas::Region& Face::Packed(uint32_t glyph, const Cut& cut) const {
    return Atlas::Shared().Find(Fingerprint::Of(this, glyph, cut), [&] { return Rasterise(glyph, cut); });
}

std::string Face::SvgPath(uint32_t glyph, Vec2 origin, float size) const {
    if (!LoadOutline(glyph, size)) return {};
    const FT_Outline_Funcs steps{PathWriter::Write<'M', FT_Vector>, PathWriter::Write<'L', FT_Vector>,
                                 PathWriter::Write<'Q', FT_Vector, FT_Vector>,
                                 PathWriter::Write<'C', FT_Vector, FT_Vector, FT_Vector>};
    PathWriter writer{origin};
    FT_Outline_Decompose(&mFace->glyph->outline, &steps, &writer);
    return writer.Data;
}

bool Face::LoadOutline(uint32_t glyph, float size) const {
    FT_Face face = mFace.get();
    // A width of 0 means the same as the height, and a resolution of 0 means 72 dpi, where a point
    // is a pixel.
    if (FT_Set_Char_Size(face, 0, ToSubpixels(size), 0, 0) != 0) return false;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_Outline_Embolden(&face->glyph->outline, ToSubpixels(mEmbolden * size));
    return face->glyph->outline.n_points > 0;
}

Atlas::Picture Face::Rasterise(uint32_t glyph, const Cut& cut) const {
    FT_Glyph shape = nullptr;
    if (!LoadOutline(glyph, cut.Size) || FT_Get_Glyph(mFace->glyph, &shape) != 0) return {};

    // Moves each point right by its height times the tangent: at 10 degrees, a point 20 pixels up
    // moves about 3.5.
    const FT_Matrix lean{FixedOne, std::lround(std::tan(glm::radians(cut.SlantDegrees)) * FixedOne), 0, FixedOne};
    const FT_Vector shift{ToSubpixels(cut.Shift), 0};
    FT_Glyph_Transform(shape, &lean, &shift);
    if (cut.Spread > 0) Spread(shape, cut.Spread);

    // Success frees the outline and puts a bitmap in `shape`; failure leaves the outline there.
    // Either way one glyph is left to free.
    const bool drawn = FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) == 0;
    Atlas::Picture picture = drawn ? ToPicture(*reinterpret_cast<FT_BitmapGlyph>(shape)) : Atlas::Picture();
    FT_Done_Glyph(shape);
    return picture;
}

} // namespace Flint

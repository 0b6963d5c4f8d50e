/*
 * Lays out a text and turns it into patches for drawing. Layout keeps its result until the
 * fingerprint of its inputs changes; Measure and Build both go through it. Build then lets
 * AddGlyphs and CaretPatch read the kept layout, which is made in canvas units and converted to
 * pixels only to place the glyphs sharply.
 */
#include "engine/widgets/Label.h"

#include "engine/render/Texture.h"
#include "engine/scene/BehaviourType.h"
#include "engine/widgets/text/Face.h"

namespace Flint {
namespace {

/// Small glyphs are cut for thirds of a pixel, or the gaps between them would look uneven.
constexpr float SmallGlyphPixels = 32;
// Steps in a pixel at which a small glyph may start.
constexpr float SmallGlyphSteps = 3;

constexpr float CaretWidth = 2;
// A share of the font size, while the width is in canvas units.
constexpr float CaretHeight = 1.15f;
constexpr float SelectionAlpha = 0.3f;

} // namespace

FLINT_REGISTER(Label);

uint64_t Label::LayoutState() const {
    // Whatever Layout takes from the label must be in here, or a change to it would leave the old
    // layout standing.
    return Fingerprint::Of(Text, Style, FontSize, Font.get(), Wrap, Markup, GrownSize(), Pivot);
}

const TextLayout& Label::Layout() {
    const uint64_t state = LayoutState();
    if (std::exchange(mLayoutState, state) == state) return mLayout;

    const TextStyle& style = Fonts::Shared().Style(Style);
    const TextFrame frame{
        FontSize > 0 ? FontSize : style.Size, GrownSize(), ShareOf(Pivot), Wrap, style.Spacing, style.LineHeight};
    return mLayout = TextLayout(Markup ? ParseMarkup(Text) : PlainText(Text), Font ? *Font : Fonts::Shared().Default(),
                                frame);
}

Vec2 Label::Measure() {
    const Vec2 room = GrownSize();
    // Chosen for each axis: a size of (300, 0) measures 300 wide and as high as the text.
    return glm::mix(Layout().Bounds().Size(), room, glm::greaterThan(room, Vec2()));
}

void Label::AddState(Fingerprint& state) {
    // The caret counts for drawing but not for the layout, so moving it does not lay out the text
    // again.
    state.Add(LayoutState(), Caret);
}

void Label::Build(std::vector<Patch>& patches) {
    const TextStyle& style = Fonts::Shared().Style(Style);
    // Called to refresh `mLayout`, which the const helpers below read directly.
    Layout();
    if (Caret) patches.push_back(CaretPatch(style, *Caret));
    // All outlines go in before the first face, so that no letter's outline comes after its
    // neighbour's face.
    if (style.Outline > 0) AddGlyphs(style, true, patches);
    AddGlyphs(style, false, patches);
}

void Label::AddGlyphs(const TextStyle& style, bool outline, std::vector<Patch>& patches) const {
    const float density = Canvas::PixelsPerUnit();
    const float size = mLayout.FontSize() * density;
    const float steps = size < SmallGlyphPixels ? SmallGlyphSteps : 1;
    const float capHeight = TextLayout::CapHeight * size;
    // Letters lean about the middle of their height, so that a centred text stays centred.
    const Vec2 lean(-std::tan(glm::radians(style.Slant)) * capHeight / 2, 0);

    for (const TextLayout::Glyph& glyph : mLayout.Glyphs()) {
        const Vec2 exact = (Offset + glyph.Origin) * density + lean;
        // Splits the place into a whole pixel and a remainder that is cut into the glyph. With 3
        // steps, 10.4 rounds to 31 thirds: pixel 10 and a shift of 1/3. Upright, only whole pixels
        // are used.
        const float step = std::round(exact.x * steps);
        const Vec2 origin(std::floor(step / steps), std::round(exact.y));
        const Face::Cut cut{size, style.Slant, outline ? style.Outline * size : 0, (step - origin.x * steps) / steps};
        const Atlas::Region& region = glyph.Source->Packed(glyph.Id, cut);
        if (!region.Page) continue;

        const Vec2 min = origin + region.Offset;
        const Vec2 pixels = region.Pixels.Size();
        // The box and its texture coordinates grow by the same pixel on every side, so the glyph
        // keeps its scale.
        const Rect shown = Rect::FromCorners((min - 1.f) / density, (min + pixels + 1.f) / density);
        Patch& patch =
            patches.emplace_back(region.Page, shown, Rect::FromCorners(region.Uv(Vec2(-1)), region.Uv(pixels + 1.f)),
                                 style.OutlineColor * Color().WithAlpha(Tint.a));
        // Leaning letters leave wide clear corners in their boxes.
        region.LeaveOutClearEdges(shown, Vec2(-1), patch);
        // A colour from the markup replaces the tint but takes its alpha, so coloured words fade
        // with the label.
        const Color tint = glyph.Tint ? glyph.Tint->WithAlpha(Tint.a) : Tint;
        if (!outline)
            patch.Shade((origin.y + capHeight) / density, tint * style.Top, origin.y / density, tint * style.Bottom);
    }
}

Patch Label::CaretPatch(const TextStyle& style, const Selection& caret) const {
    // The selection may run backwards, with `To` before `From`.
    const float left = mLayout.CaretX(std::min(caret.From, caret.To));
    const float right = mLayout.CaretX(std::max(caret.From, caret.To));
    const Vec2 half(CaretWidth / 2, mLayout.FontSize() * CaretHeight / 2);
    const float middle = mLayout.Bounds().Center().y;
    // With equal ends, the half widths alone leave a bar 2 units wide, the caret; otherwise the
    // box is a faint selection.
    Patch patch = SolidPatch(Rect::FromCorners(Offset + Vec2(left, middle) - half, Offset + Vec2(right, middle) + half),
                             Tint.WithAlpha(caret.From == caret.To ? 1 : SelectionAlpha));
    // Leans about its own middle, by the same angle as the letters.
    patch.Slant(style.Slant, Offset.y + middle);
    return patch;
}

} // namespace Flint

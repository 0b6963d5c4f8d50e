/*
 * Sets a text in steps: Shape makes cells in ems, BreakLines groups them into lines, ShrinkToFit
 * repeats that at smaller sizes until the box holds them, and the constructor places the glyphs
 * about the origin. Since cells are in ems, shrinking needs no new shaping. Lines are views into
 * the cells, which must outlive them. The caret methods then search the placed glyphs in order.
 */
#include "engine/widgets/text/TextLayout.h"

#include "engine/widgets/text/Face.h"
#include "engine/widgets/text/Fonts.h"

#include <limits>
#include <span>

namespace Flint {
namespace {

constexpr float SmallestFontSize = 4;
constexpr float ShrinkStep = 0.95f;
constexpr float Unlimited = std::numeric_limits<float>::infinity();

/// A shaped glyph with what line breaking needs to know of it. Lengths are in ems.
struct Cell {
    const Face* Source = nullptr;
    Face::Shaped Shaped;
    bool IsBlank = false;
    bool EndsLine = false;
    bool MayStartLine = false;
};

struct Line {
    std::span<const Cell> Cells;
    float Width = 0;
};

bool IsBlank(char32_t c) {
    return c == ' ' || c == U'\u3000';
}

/// Kana and ideographs are written without blanks, and break anywhere. Hangul has blanks and breaks at them.
bool BreaksFreely(char32_t c) {
    // The ranges leave out the Hangul jamo from 0x3130 and the halfwidth Hangul from 0xFFA0.
    return (c >= 0x2E80 && c < 0x3130) || (c >= 0x3190 && c < 0xA000) || (c >= 0xFF00 && c < 0xFFA0);
}

bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view NeverFirst =
        U"、。，．・：；？！ー…）」』】〜ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.!?)%";
    constexpr std::u32string_view NeverLast = U"（「『【(";
    // Tested first, so that a break falls behind the last of several blanks.
    if (IsBlank(after)) return false;
    if (IsBlank(before)) return true;
    if (NeverFirst.find(after) != NeverFirst.npos || NeverLast.find(before) != NeverLast.npos) return false;
    return BreaksFreely(before) || BreaksFreely(after);
}

std::vector<Cell> Shape(const std::u32string& original, const Font& font, float spacing) {
    std::u32string text = original;
    // Control characters are shaped as blanks. Each is replaced in place, so an index still finds
    // the newline in `original`.
    std::ranges::replace_if(text, [](char32_t c) { return c < ' '; }, ' ');

    std::vector<Cell> cells;
    for (size_t first = 0, end = 0; first < text.size(); first = end) {
        const Face& face = font.FaceFor(text[first]);
        // The first character always passes, so every run has at least one character and the loop
        // moves on.
        while (end < text.size() && &font.FaceFor(text[end]) == &face)
            ++end;
        for (Face::Shaped shaped : face.Shape(text, first, end - first)) {
            const size_t at = shaped.Character;
            // Several glyphs can stand for one character; only the first of them may start a line,
            // and the very first cell needs no break.
            const bool startsCharacter = !cells.empty() && cells.back().Shaped.Character != at;
            if (shaped.Advance > 0) shaped.Advance += spacing;
            cells.push_back({&face, shaped, IsBlank(text[at]), original[at] == '\n',
                             startsCharacter && MayBreakBetween(text[at - 1], text[at])});
        }
    }
    return cells;
}

/// How many cells go on the next line. A word longer than the line is cut.
size_t CellsOnLine(std::span<const Cell> cells, float room) {
    size_t lastBreak = 0;
    float width = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].EndsLine) return i + 1;
        if (cells[i].MayStartLine) lastBreak = i;
        width += cells[i].Shaped.Advance;
        // Blanks may hang over the edge. With advances of 0.5 and room for 2, "ab cd" overflows at
        // the d and breaks before the c, taking 3 cells. The test of `i` puts at least one cell on
        // a line, without which BreakLines would never end.
        if (width > room && i > 0 && !cells[i].IsBlank) return lastBreak > 0 ? lastBreak : i;
    }
    return cells.size();
}

std::vector<Line> BreakLines(std::span<const Cell> cells, float room) {
    std::vector<Line> lines;
    while (!cells.empty()) {
        Line& line = lines.emplace_back(cells.first(CellsOnLine(cells, room)));
        cells = cells.subspan(line.Cells.size());
        // Blanks at the very end stay, because a caret may stand behind them.
        while (!cells.empty() && !line.Cells.empty() && line.Cells.back().IsBlank)
            line.Cells = line.Cells.first(line.Cells.size() - 1);
        for (const Cell& cell : line.Cells)
            line.Width += cell.Shaped.Advance;
    }
    return lines;
}

/// In ems. An empty text is one line high.
Vec2 Extent(const std::vector<Line>& lines, float lineHeight) {
    float width = 0;
    for (const Line& line : lines)
        width = std::max(width, line.Width);
    // The first line counts 1 em and each further one the line height: three lines at 1.3 are 3.6
    // ems high.
    return {width, 1 + float(std::max<size_t>(lines.size(), 1) - 1) * lineHeight};
}

std::vector<Line> ShrinkToFit(std::span<const Cell> cells, const TextFrame& frame, float& fontSize) {
    const Vec2 box(frame.Box.x > 0 ? frame.Box.x : Unlimited, frame.Box.y > 0 ? frame.Box.y : Unlimited);
    for (;;) {
        // A smaller font has more ems in the same box, so lines are broken anew: 200 wide holds 10
        // at size 20 and about 10.5 at 19.
        std::vector<Line> lines = BreakLines(cells, frame.Wrap ? box.x / fontSize : Unlimited);
        const Vec2 size = Extent(lines, frame.LineHeight) * fontSize;
        if ((size.x <= box.x && size.y <= box.y) || fontSize <= SmallestFontSize) return lines;
        // Rounding down gives 20, 19, 18 and so on. At the smallest size the lines are returned
        // even if they overflow.
        fontSize = std::floor(fontSize * ShrinkStep);
    }
}

} // namespace

TextLayout::TextLayout(const RichText& text, const Font& font, const TextFrame& frame)
    : mLength(text.Characters.size()), mFontSize(frame.FontSize) {
    const std::vector<Cell> cells = Shape(text.Characters, font, frame.Spacing);
    const std::vector<Line> lines = ShrinkToFit(cells, frame, mFontSize);
    const Vec2 size = Extent(lines, frame.LineHeight) * mFontSize;
    mLineCount = int(lines.size());
    mBounds = Rect::FromCorners(-size * frame.Pivot, size * (1.f - frame.Pivot));

    // Half an em down to the middle of the first line, then half the capitals: 17.2 at size 20.
    // One centred line has its top at 10 and its baseline at -7.2, so its capitals reach 7.2.
    float baseline = mBounds.Max().y - (1 + CapHeight) / 2 * mFontSize;
    for (const Line& line : lines) {
        // Each line is aligned by its own width: 80 wide starts at 0, -40 or -80 for a pivot of 0,
        // 0.5 or 1.
        float x = -line.Width * mFontSize * frame.Pivot.x;
        for (const Cell& cell : line.Cells) {
            const Face::Shaped& shaped = cell.Shaped;
            mGlyphs.push_back({cell.Source, shaped.Id, shaped.Character, Vec2(x, baseline) + shaped.Offset * mFontSize,
                               shaped.Advance * mFontSize, text.Colors[shaped.Character]});
            x += shaped.Advance * mFontSize;
        }
        baseline -= frame.LineHeight * mFontSize;
    }
}

float TextLayout::CaretX(size_t character) const {
    for (const Glyph& glyph : mGlyphs) {
        if (glyph.Character >= character) return glyph.Origin.x;
    }
    return mBounds.Max().x;
}

size_t TextLayout::CaretAt(float x) const {
    for (const Glyph& glyph : mGlyphs) {
        // The middle of a glyph decides: at 10 with an advance of 8, an x below 14 falls before
        // it.
        if (x < glyph.Origin.x + glyph.Advance / 2) return glyph.Character;
    }
    return mLength;
}

} // namespace Flint

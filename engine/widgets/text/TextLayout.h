#pragma once

#include "engine/widgets/text/Markup.h"

namespace Flint {

class Face;
class Font;

/// The room that a text is set in. Spacing and line height are in ems.
struct TextFrame {
    float FontSize = 20;
    /// The text shrinks until it fits; 0 on an axis sets no limit.
    Vec2 Box;
    /// Which point of the text lies on the origin, from (0, 0) at the bottom left to (1, 1). Also aligns the lines.
    Vec2 Pivot{0.5f, 0.5f};
    bool Wrap = false;
    float Spacing = 0;
    float LineHeight = 1.3f;
};

/// A text shaped, broken into lines and placed about the origin, in the units of its frame.
class TextLayout {
public:
    /// The height of capitals in ems. Lines are centred on it, so that a caption sits in the middle of its button.
    static constexpr float CapHeight = 0.72f;

    struct Glyph {
        const Face* Source = nullptr;
        uint32_t Id = 0;
        size_t Character = 0;
        /// On the baseline.
        Vec2 Origin;
        float Advance = 0;
        std::optional<Color> Tint;
    };

    TextLayout() = default;
    TextLayout(const RichText& text, const Font& font, const TextFrame& frame);

    const std::vector<Glyph>& Glyphs() const { return mGlyphs; }
    /// After shrinking.
    float FontSize() const { return mFontSize; }
    int LineCount() const { return mLineCount; }
    const Rect& Bounds() const { return mBounds; }

    /// In a text of one line: the x of the place before a character, and the place nearest to an x.
    float CaretX(size_t character) const;
    size_t CaretAt(float x) const;

private:
    std::vector<Glyph> mGlyphs;
    size_t mLength = 0;
    float mFontSize = 0;
    int mLineCount = 0;
    Rect mBounds;
};

} // namespace Flint

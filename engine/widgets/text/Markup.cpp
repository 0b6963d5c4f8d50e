/*
 * Turns a string into characters and an equally long list of colours, which layout reads by the
 * same index.
 */
#include "engine/widgets/text/Markup.h"

#include "engine/core/Text.h"

#include <charconv>

namespace Flint {
namespace {

constexpr std::string_view EndTag = "[-]";
constexpr size_t ColorTagLength = std::string_view("[RRGGBB]").size();

std::optional<Color> ColorTagAt(std::string_view text) {
    if (text.size() < ColorTagLength || text.front() != '[' || text[ColorTagLength - 1] != ']') return {};
    const char* digitsEnd = &text[ColorTagLength - 1];
    uint32_t rgb = 0;
    // All six places must be hex digits: "[12345g]" stops early and stays text.
    if (std::from_chars(&text[1], digitsEnd, rgb, 16).ptr != digitsEnd) return {};
    return Color::FromHex(rgb);
}

} // namespace

RichText ParseMarkup(std::string_view text) {
    RichText rich;
    // The bottom entry, no colour, is never popped, so back() is always valid and a "[-]" with
    // nothing open shows as text. "a[FF0000]b[-]c" gives "abc" with only the b red.
    std::vector<std::optional<Color>> open{std::nullopt};
    while (!text.empty()) {
        if (const auto color = ColorTagAt(text)) {
            open.push_back(color);
            text.remove_prefix(ColorTagLength);
        } else if (open.size() > 1 && text.starts_with(EndTag)) {
            open.pop_back();
            text.remove_prefix(EndTag.size());
        } else {
            rich.Characters += Utf8::Next(text);
            rich.Colors.push_back(open.back());
        }
    }
    return rich;
}

RichText PlainText(std::string_view text) {
    RichText rich{Utf8::Decode(text)};
    rich.Colors.resize(rich.Characters.size());
    return rich;
}

} // namespace Flint

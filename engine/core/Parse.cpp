/*
 * Turns content text into values, one Parse overload for each type, and throws ParseError when the
 * text does not fit. The vector and rotation overloads go through Numbers, which splits the text
 * into words and checks how many there are. Rect reuses the Vec4 form, and a rotation is read as
 * Euler angles.
 */
#include "engine/core/Parse.h"

#include <fmt/format.h>

namespace Flint {
namespace {

std::vector<float> Numbers(std::string_view text, size_t least, size_t most, std::string_view expected) {
    std::vector<float> numbers;
    for (const std::string_view word : Text::Words(text))
        numbers.push_back(Parsed<float>(word));
    if (numbers.size() < least || numbers.size() > most) throw ParseError(text, expected);
    return numbers;
}

} // namespace

ParseError::ParseError(std::string_view text, std::string_view expected)
    : std::runtime_error(fmt::format("\"{}\" is not {}", text, expected)) {}

void Parse(std::string_view text, std::string& value) {
    value = text;
}

void Parse(std::string_view text, bool& value) {
    if (text != "true" && text != "false") throw ParseError(text, "true or false");
    value = text == "true";
}

void Parse(std::string_view text, Vec2& value) {
    const auto n = Numbers(text, 1, 2, "one or two numbers");
    // A single number fills both parts, as front and back are then the same element.
    value = {n.front(), n.back()};
}

void Parse(std::string_view text, Vec3& value) {
    const auto n = Numbers(text, 1, 3, "one to three numbers");
    // Two numbers keep the z that the value already had: "1 2" over (0, 0, 5) gives (1, 2, 5),
    // while "1" gives (1, 1, 1).
    value = n.size() == 1 ? Vec3(n[0]) : Vec3(n[0], n[1], n.size() == 3 ? n[2] : value.z);
}

void Parse(std::string_view text, Vec4& value) {
    const auto n = Numbers(text, 4, 4, "four numbers");
    value = {n[0], n[1], n[2], n[3]};
}

void Parse(std::string_view text, Quat& value) {
    const auto n = Numbers(text, 3, 3, "three angles");
    value = Euler(n[0], n[1], n[2]);
}

void Parse(std::string_view text, Color& value) {
    const auto words = Text::Words(text);
    const std::string_view hex = words.empty() ? "" : words[0];
    const char* end = hex.data() + hex.size();
    uint32_t bits = 0;
    const bool shaped = (hex.size() == 7 || hex.size() == 9) && hex[0] == '#' && words.size() <= 2;
    // The conversion stops at the first character that is not a hex digit, so it must have reached
    // the end.
    if (!shaped || std::from_chars(hex.data() + 1, end, bits, 16).ptr != end) {
        throw ParseError(text, "a colour such as #19D3C5");
    }
    // With eight digits the last two are the alpha: "#19D3C580" gives 128 / 255, about 0.5.
    value = hex.size() == 7 ? Color::FromHex(bits) : Color::FromHex(bits >> 8, float(bits & 255) / 255);
    // A second word replaces that alpha, as in "#19D3C5 0.5".
    if (words.size() == 2) value.a = Parsed<float>(words[1]);
}

void Parse(std::string_view text, Rect& value) {
    const auto n = Parsed<Vec4>(text);
    value = {n.x, n.y, n.z, n.w};
}

} // namespace Flint

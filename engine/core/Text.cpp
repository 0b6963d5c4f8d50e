/*
 * Cuts, compares and changes the case of ASCII text, and reads and writes UTF-8. Trim, Split and
 * Words copy nothing: they return views into the caller's text, which must outlive them. The UTF-8
 * half rests on Next, which takes one character off the front of a view; Decode, IsValid, Length
 * and Prefix are loops over it, so they agree on what counts as one character. Append goes the
 * other way, and Encode loops over it.
 */
#include "engine/core/Text.h"

#include <algorithm>

namespace Flint::Text {
namespace {

constexpr std::string_view Blanks = " \t\r\n\v\f";

char LowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char UpperLetter(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::string Lower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerLetter);
    return result;
}

std::string Upper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperLetter);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}

// There is one more piece than there are separators: "a,,b" gives "a", "" and "b", "a," gives "a"
// and "", and an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (size_t start = text.find_first_not_of(Blanks); start != text.npos;) {
        // For a word that ends the text, `end` is npos: substr then cuts the length to what is
        // left, and the search from npos finds nothing, which ends the loop.
        const size_t end = text.find_first_of(Blanks, start);
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(Blanks, end);
    }
    return words;
}

} // namespace Flint::Text

namespace Flint::Utf8 {
namespace {

bool IsCharacter(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

size_t EncodedSize(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

} // namespace

// Only the first byte is taken before the checks, so after a malformed sequence reading goes on at
// the very next byte and a good character there is not lost.
char32_t Next(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    const size_t tail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // 0x80 to 0xBF only continue a character and 0xF8 upwards start none. The size check also
    // ensures that the loop below sees all the tail bytes.
    if (lead < 0xC0 || lead >= 0xF8 || text.size() < tail) return Replacement;
    // The longer the tail, the fewer bits the lead byte carries: 5, 4 or 3. For E2 82 AC the tail
    // is 2 and the mask 0x0F, so the code grows from 0x2 to 0x82 to 0x20AC.
    char32_t code = lead & (0x3Fu >> tail);
    for (const char byte : text.substr(0, tail)) {
        if ((byte & 0xC0) != 0x80) return Replacement;
        code = code << 6 | (byte & 0x3F);
    }
    // Refuses surrogates, codes past the last one and overlong forms: C0 80 decodes to 0, which
    // needs one byte and not two.
    if (!IsCharacter(code) || EncodedSize(code) != tail + 1) return Replacement;
    text.remove_prefix(tail);
    return code;
}

void Append(std::string& text, char32_t character) {
    constexpr unsigned char LeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
    const char32_t code = IsCharacter(character) ? character : Replacement;
    size_t tail = EncodedSize(code) - 1;
    // The lead byte takes the topmost bits and the loop writes the rest, six at a time: 0x20AC has
    // a tail of 2 and becomes E2, 82, AC.
    text += char(LeadBits[tail] | code >> 6 * tail);
    while (tail-- > 0)
        text += char(0x80 | (code >> 6 * tail & 0x3F));
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty())
        characters += Next(text);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters)
        Append(text, character);
    return text;
}

bool IsValid(std::string_view text) {
    while (!text.empty()) {
        const size_t before = text.size();
        // A genuine U+FFFD in the text also reads as Replacement but takes three bytes; a
        // malformed one takes exactly one.
        if (Next(text) == Replacement && before - text.size() == 1) return false;
    }
    return true;
}

size_t Length(std::string_view text) {
    size_t length = 0;
    for (; !text.empty(); ++length)
        Next(text);
    return length;
}

std::string_view Prefix(std::string_view text, size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count)
        Next(rest);
    // `rest` is the unread end of `text`, so the difference in size is the length of the prefix in
    // bytes, and no character is cut in two.
    return text.substr(0, text.size() - rest.size());
}

} // namespace Flint::Utf8

#include "foundation/KExtenstion.h"

#include "engine/core/Text.h"
#include "engine/host/SystemInfo.h"

#include <charconv>
#include <climits>
#include <sstream>

namespace KestLib::KExtenstion {

namespace {

bool IsSpace(char32_t character) {
    constexpr std::u32string_view Spaces = U" \t\n\v\f\r\x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    const bool typographic = character >= U'\u2000' && character <= U'\u200A';
    return typographic || Spaces.find(character) != Spaces.npos;
}

/// 0 when the group and those after it are not split off.
int GroupSize(const std::string& grouping, size_t group) {
    if (grouping.empty()) return 0;
    const char size = grouping[std::min(group, grouping.size() - 1)];
    return size == CHAR_MAX ? 0 : size;
}

} // namespace

bool IsWhitespace(std::string_view text) {
    return !text.empty() && std::ranges::all_of(Flint::Utf8::Decode(text), IsSpace);
}

std::string SubstringSafe(std::string_view text, int startIndex, int length) {
    const size_t from = Flint::Utf8::Prefix(text, std::max(startIndex, 0)).size();
    const size_t to = Flint::Utf8::Prefix(text, std::max<int64_t>(int64_t{startIndex} + length, 0)).size();
    return from < to ? std::string(text.substr(from, to - from)) : std::string();
}

int ToIntSafe(std::string_view text, int defaultValue) {
    text = Flint::Text::Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : defaultValue;
}

std::string ToCommaString(int value) {
    return ToCommaString(value, Flint::SystemInfo::UserNumberFormat());
}

std::string ToCommaString(int value, const Flint::SystemInfo::NumberFormat& format) {
    const std::string digits = std::to_string(value);
    const size_t firstDigit = value < 0 ? 1 : 0;
    std::string text;
    size_t group = 0, inGroup = 0;
    for (size_t i = digits.size(); i > firstDigit; --i) {
        const int size = GroupSize(format.grouping, group);
        if (size > 0 && inGroup == size_t(size)) {
            text.insert(0, format.groupSeparator);
            ++group;
            inGroup = 0;
        }
        text.insert(text.begin(), digits[i - 1]);
        ++inGroup;
    }
    return digits.substr(0, firstDigit) + text;
}

void CopyTo(std::istream& source, std::ostream& destination) {
    constexpr std::streamsize BufferSize = 81920;
    std::vector<char> buffer(BufferSize);
    while (source.read(buffer.data(), BufferSize).gcount() > 0)
        destination.write(buffer.data(), source.gcount());
    if (source.bad() || !destination) throw std::ios_base::failure("The stream could not be copied");
}

KBytes ReadAll(std::istream& stream) {
    std::ostringstream collected;
    CopyTo(stream, collected);
    return ToBytes(collected.view());
}

} // namespace KestLib::KExtenstion

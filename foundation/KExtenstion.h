#pragma once

#include "foundation/KBytes.h"
#include "foundation/KSearch.h"

#include <iosfwd>

namespace Flint::SystemInfo {
struct NumberFormat;
}

/// Small helpers on texts, numbers, streams and bits. The searches are in KSearch.h, and the helpers that need a
/// scene are under foundation/engine/.
namespace KestLib::KExtenstion {

inline bool IsValid(std::string_view text) {
    return !text.empty();
}
inline bool IsEmpty(std::string_view text) {
    return text.empty();
}
/// False for the empty text.
bool IsWhitespace(std::string_view text);

/// Counts characters, and leaves out whatever part of the range lies outside the text.
std::string SubstringSafe(std::string_view text, int startIndex, int length);

/// Reads a decimal integer that may have a sign and white space around it.
int ToIntSafe(std::string_view text, int defaultValue = 0);
/// The number with the digit groups of the player's locale and no decimals: "1,234,567" in English and in the C
/// locale, "1.234.567" in German.
std::string ToCommaString(int value);
std::string ToCommaString(int value, const Flint::SystemInfo::NumberFormat& format);

/// Both throw std::ios_base::failure when a stream fails.
void CopyTo(std::istream& source, std::ostream& destination);
KBytes ReadAll(std::istream& stream);

/// True when `flags` has any bit of the mask that `value` is.
template <class E>
    requires std::is_enum_v<E>
bool CheckBit(uint64_t flags, E value) {
    return (flags & static_cast<uint64_t>(value)) != 0;
}

template <std::ranges::input_range List, class T>
bool Contains(const List& list, const T& item) {
    return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

} // namespace KestLib::KExtenstion

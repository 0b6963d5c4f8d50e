#pragma once

#include "engine/core/Math.h"
#include "foundation/KBytes.h"
#include "foundation/KEnum.h"
#include "foundation/KOrderedMap.h"

#include <array>
#include <variant>

/// Hashes, colour conversions and small list helpers. Those that need a scene are under foundation/engine/.
namespace KestLib::KUtil {

using MD5Digest = std::array<uint8_t, 16>;
using MD5Part =
    std::variant<std::nullptr_t, std::string, KBytes, std::vector<std::string>, KOrderedMap<std::string, std::string>>;

/// A fast and weak 32-bit hash. The empty text hashes to 0, though no bytes do not.
int Hash(KByteView bytes);
int Hash(std::string_view text);

MD5Digest MD5Hash(KByteView bytes);
MD5Digest MD5Hash(std::string_view text);
/// One digest over all the parts; a map gives each key and then its value. No parts at all give zeros.
MD5Digest MD5Hash(std::span<const MD5Part> parts);
std::string MD5AsGuid(KByteView bytes);
std::string MD5AsGuid(std::string_view text);

/// Two lower-case hexadecimal digits a byte.
std::string GetBytesString(KByteView bytes);

/// The signed turn, in degrees, from the direction of `basePos` to that of `destPos` as seen from `center`.
float Angle(Flint::Vec2 center, Flint::Vec2 basePos, Flint::Vec2 destPos);

Flint::Color Color(int r, int g, int b);
/// Reads "#RRGGBB"; text without the "#" is black. Throws KFormatError for bad digits.
Flint::Color Color(std::string_view text);
/// "RRGGBB".
std::string ColorToStr(Flint::Color color);
std::string ColorToStr(Flint::Color32 color);
/// Reads "RRGGBB" as an opaque colour; anything unreadable is transparent black.
Flint::Color32 StrToColor(std::string_view text);
/// 0xAARRGGBB.
int ColorToInt(Flint::Color32 color);
Flint::Color32 IntToColor(int value);

/// The element, or a default value when the index lies outside the list.
template <class List>
std::ranges::range_value_t<List> GetAtSafe(const List& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[index] : std::ranges::range_value_t<List>{};
}

/// The highest member, negative ones counting as highest: the newest, for an enumeration of versions.
template <KDescribedEnum E>
constexpr E GetLastEnum() {
    unsigned highest = 0;
    KEnum::ForEach<E>([&](E member, std::string_view) { highest = std::max(highest, static_cast<unsigned>(member)); });
    return static_cast<E>(highest);
}

template <class T>
void Swap(T& a, T& b) {
    std::swap(a, b);
}

template <class T>
void Swap(std::vector<T>& list, int i, int j) {
    std::swap(list.at(i), list.at(j));
}

} // namespace KestLib::KUtil

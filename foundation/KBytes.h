#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KestLib {

using KBytes = std::vector<uint8_t>;
using KByteView = std::span<const uint8_t>;

inline KByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(KByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline KBytes ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

/// Base64 with padding (RFC 4648).
std::string ToBase64(KByteView bytes);

/// The inverse of ToBase64. Throws KFormatError.
KBytes FromBase64(std::string_view text);

/// The bytes that pairs of hexadecimal digits stand for. Throws KFormatError.
KBytes FromHex(std::string_view text);

} // namespace KestLib

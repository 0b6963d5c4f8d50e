#include "foundation/KBytes.h"

#include "foundation/KErrors.h"

#include <charconv>

namespace KestLib {

namespace {

constexpr std::string_view Base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int DigitBits = 6;
constexpr uint32_t DigitMask = 0x3F;
constexpr size_t GroupDigits = 4;

} // namespace

std::string ToBase64(KByteView bytes) {
    std::string text;
    uint32_t pending = 0;
    int pendingBits = 0;
    for (const uint8_t byte : bytes) {
        pending = pending << 8 | byte;
        for (pendingBits += 8; pendingBits >= DigitBits; pendingBits -= DigitBits)
            text += Base64Digits[pending >> (pendingBits - DigitBits) & DigitMask];
    }
    if (pendingBits > 0) text += Base64Digits[pending << (DigitBits - pendingBits) & DigitMask];
    while (text.size() % GroupDigits != 0)
        text += '=';
    return text;
}

KBytes FromBase64(std::string_view text) {
    if (text.size() % GroupDigits != 0) throw KFormatError("Base64 text is cut short");
    for (int padding = 0; padding < 2 && text.ends_with('='); ++padding)
        text.remove_suffix(1);

    KBytes bytes;
    uint32_t pending = 0;
    int pendingBits = 0;
    for (const char character : text) {
        const size_t digit = Base64Digits.find(character);
        if (digit == std::string_view::npos) throw KFormatError("Not a Base64 digit");
        pending = pending << DigitBits | static_cast<uint32_t>(digit);
        pendingBits += DigitBits;
        if (pendingBits >= 8) {
            pendingBits -= 8;
            bytes.push_back(static_cast<uint8_t>(pending >> pendingBits));
        }
    }
    return bytes;
}

KBytes FromHex(std::string_view text) {
    if (text.size() % 2 != 0) throw KFormatError("Hexadecimal text is cut short");
    KBytes bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char* pair = text.data() + 2 * i;
        if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2)
            throw KFormatError("Not a hexadecimal digit");
    }
    return bytes;
}

} // namespace KestLib

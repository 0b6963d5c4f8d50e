#include "foundation/KUtil.h"

#include "engine/core/Text.h"
#include "foundation/KErrors.h"
#include "foundation/KMath.h"

#include <fmt/format.h>
#include <md5.h>

namespace KestLib::KUtil {

namespace {

class Md5 {
public:
    Md5() { MD5Init(&mContext); }

    void operator()(std::nullptr_t) {}
    void operator()(KByteView bytes) {
        if (!bytes.empty()) MD5Update(&mContext, bytes.data(), bytes.size());
    }
    void operator()(const std::string& text) { (*this)(AsBytes(text)); }
    void operator()(const std::vector<std::string>& texts) {
        for (const std::string& text : texts)
            (*this)(text);
    }
    void operator()(const KOrderedMap<std::string, std::string>& map) {
        for (const auto& [key, value] : map)
            (*this)(key + value);
    }

    MD5Digest Finish() {
        MD5Digest digest;
        MD5Final(digest.data(), &mContext);
        return digest;
    }

private:
    MD5_CTX mContext;
};

std::optional<Flint::Color32> ParseRgb(std::string_view digits) {
    digits = Flint::Text::Trim(digits);
    uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return IntToColor(static_cast<int>(rgb | 0xFF000000));
}

} // namespace

int Hash(KByteView bytes) {
    uint32_t hash = 0x12345678;
    const auto at = [&](size_t index) -> uint32_t { return bytes[index]; };
    size_t i = 0;
    for (; i + 4 < bytes.size(); i += 4)
        hash ^= at(i) << 24 | at(i + 2) << 16 | at(i + 3) << 8 | at(i + 1);
    for (; i < bytes.size(); ++i)
        hash ^= at(i) << 8 * (i % 4);
    return static_cast<int>(hash);
}

int Hash(std::string_view text) {
    return text.empty() ? 0 : Hash(AsBytes(text));
}

MD5Digest MD5Hash(KByteView bytes) {
    Md5 md5;
    md5(bytes);
    return md5.Finish();
}

MD5Digest MD5Hash(std::string_view text) {
    return MD5Hash(AsBytes(text));
}

MD5Digest MD5Hash(std::span<const MD5Part> parts) {
    if (parts.empty()) return {};
    Md5 md5;
    for (const MD5Part& part : parts)
        std::visit(md5, part);
    return md5.Finish();
}

std::string MD5AsGuid(KByteView bytes) {
    const MD5Digest d = MD5Hash(bytes);
    // A GUID's first three groups are little-endian numbers.
    return fmt::format("{}-{}-{}-{}-{}", GetBytesString(std::array{d[3], d[2], d[1], d[0]}),
                       GetBytesString(std::array{d[5], d[4]}), GetBytesString(std::array{d[7], d[6]}),
                       GetBytesString(std::array{d[8], d[9]}), GetBytesString(KByteView(d).subspan(10)));
}

std::string MD5AsGuid(std::string_view text) {
    return MD5AsGuid(AsBytes(text));
}

std::string GetBytesString(KByteView bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

float Angle(Flint::Vec2 center, Flint::Vec2 basePos, Flint::Vec2 destPos) {
    const auto degreesTo = [&](Flint::Vec2 point) {
        return KMath::RadToDeg(KMath::Atan2(point.y - center.y, point.x - center.x));
    };
    return KMath::DeltaAngle(degreesTo(destPos), degreesTo(basePos));
}

Flint::Color Color(int r, int g, int b) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, 1};
}

Flint::Color Color(std::string_view text) {
    if (!text.starts_with('#')) return Flint::Color::Black();
    if (const auto color = ParseRgb(text.substr(1))) return color->ToColor();
    throw KFormatError(fmt::format("Not a colour: {}", text));
}

std::string ColorToStr(Flint::Color color) {
    const auto toByte = [](float channel) {
        return static_cast<uint8_t>(KMath::Clamp(KMath::Round(channel * 255), 0, 255));
    };
    return ColorToStr(Flint::Color32{toByte(color.r), toByte(color.g), toByte(color.b)});
}

std::string ColorToStr(Flint::Color32 color) {
    return fmt::format("{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

Flint::Color32 StrToColor(std::string_view text) {
    return ParseRgb(text).value_or(Flint::Color32{});
}

int ColorToInt(Flint::Color32 color) {
    return color.a << 24 | color.r << 16 | color.g << 8 | color.b;
}

Flint::Color32 IntToColor(int value) {
    const auto byteAt = [&](int shift) { return static_cast<uint8_t>(value >> shift); };
    return {byteAt(16), byteAt(8), byteAt(0), byteAt(24)};
}

} // namespace KestLib::KUtil

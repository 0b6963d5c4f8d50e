#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Flint {

/// A 64-bit digest of some values, to tell cheaply whether any of them changed or to look them up in a cache.
/// A structure given to it must have no padding.
class Fingerprint {
public:
    template <class... Values>
    static uint64_t Of(const Values&... values) {
        return Fingerprint().Add(values...).Value();
    }

    template <class... Values>
    Fingerprint& Add(const Values&... values) {
        (Mix(values), ...);
        return *this;
    }

    uint64_t Value() const { return mValue; }

private:
    void MixBytes(std::string_view bytes) {
        constexpr uint64_t Spread = 0x9E3779B97F4A7C15;
        mValue = (mValue ^ mValue >> 29 ^ std::hash<std::string_view>()(bytes)) * Spread;
    }

    void Mix(const std::string& text) { MixBytes(text); }

    template <class T>
    void Mix(const std::optional<T>& value) {
        Mix(value.has_value());
        if (value) Mix(*value);
    }

    template <class T>
        requires std::is_standard_layout_v<T> && std::is_trivially_destructible_v<T>
    void Mix(const T& value) {
        MixBytes({reinterpret_cast<const char*>(&value), sizeof value}); // NOLINT(bugprone-sizeof-expression)
    }

    uint64_t mValue = 1;
};

} // namespace Flint

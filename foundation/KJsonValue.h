#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace KestLib {

/// A JSON document between its text and a record. It keeps the JSON library, which is slow to compile, in one
/// source file. Members stay in their order and 64-bit integers stay exact.
struct KJsonValue {
    struct Member;
    using Array = std::vector<KJsonValue>;
    using Object = std::vector<Member>;

    static constexpr size_t MaxDepth = 200;

    /// A parsed integer is an int64_t unless it is too large for one.
    std::variant<std::nullptr_t, bool, int64_t, uint64_t, double, std::string, Array, Object> Data;

    /// Throws KFormatError for malformed text and for nesting deeper than MaxDepth.
    static KJsonValue Parse(std::string_view text);
    /// The number with the fewest digits that reads back as `value`.
    static KJsonValue FromFloat(float value);

    std::string Write(bool pretty) const;

    bool IsNull() const;

    template <class T>
    const T* If() const {
        return std::get_if<T>(&Data);
    }

    /// The object's last member of that name, or null.
    const KJsonValue* Find(std::string_view name) const;

    // Each of these throws KFormatError when the value is of another kind or out of range.
    bool AsBool() const;
    int AsInt() const;
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;
    float AsFloat() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    const Object& AsObject() const;
};

struct KJsonValue::Member {
    std::string Name;
    KJsonValue Value;
};

} // namespace KestLib

#pragma once

#include "engine/core/Math.h"
#include "engine/core/Text.h"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// How values are written in content files. A type joins in with a `Parse(std::string_view, T&)` in its own namespace;
/// a resource joins in with a static `Load(path)` that returns a shared pointer.
namespace Flint {

/// Text that is not the value it should be. Whoever knows the file and line adds them.
class ParseError : public std::runtime_error {
public:
    ParseError(std::string_view text, std::string_view expected);
};

void Parse(std::string_view text, std::string& value);
/// "true" or "false".
void Parse(std::string_view text, bool& value);
/// "x y", or one number for both.
void Parse(std::string_view text, Vec2& value);
/// "x y z", "x y" (z stays as it was), or one number for all.
void Parse(std::string_view text, Vec3& value);
void Parse(std::string_view text, Vec4& value);
/// Euler angles "x y z".
void Parse(std::string_view text, Quat& value);
/// "#RRGGBB" or "#RRGGBBAA", optionally followed by an alpha from 0 to 1: "#0A0E1E 0.8".
void Parse(std::string_view text, Color& value);
/// "x y width height".
void Parse(std::string_view text, Rect& value);

/// Not a number and the infinities, which no content means and which JSON cannot carry as numbers.
template <class Number>
bool IsNotFinite(Number value) {
    if constexpr (std::is_floating_point_v<Number>) return !std::isfinite(value);
    return false;
}

template <class Number>
    requires std::is_arithmetic_v<Number>
void Parse(std::string_view text, Number& value) {
    text = Text::Trim(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || IsNotFinite(value)) {
        throw ParseError(text, std::is_integral_v<Number> ? "a whole number" : "a number");
    }
}

/// The name of a member of an enumeration declared with BOOST_DEFINE_ENUM_CLASS or BOOST_DESCRIBE_ENUM, in any case.
template <class Enum>
    requires boost::describe::has_describe_enumerators<Enum>::value
void Parse(std::string_view text, Enum& value) {
    bool found = false;
    std::string names = "one of";
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto member) {
        names.append(" ").append(member.name);
        if (!Text::EqualsIgnoringCase(text, member.name)) return;
        value = member.value;
        found = true;
    });
    if (!found) throw ParseError(text, names);
}

/// A resource's path; empty for none.
template <class Resource>
    requires requires(std::string_view path) { std::remove_const_t<Resource>::Load(path); }
void Parse(std::string_view text, std::shared_ptr<Resource>& value) {
    value = text.empty() ? nullptr : std::remove_const_t<Resource>::Load(text);
    if (!value && !text.empty()) throw ParseError(text, "the path of a resource");
}

template <class T>
concept Parsable = requires(std::string_view text, T& value) { Parse(text, value); };

template <Parsable T>
void Parse(std::string_view text, std::optional<T>& value) {
    Parse(text, value.emplace());
}

/// Items between commas; plain numbers may stand between blanks instead.
template <Parsable T>
void Parse(std::string_view text, std::vector<T>& values) {
    const bool byBlanks = Text::Trim(text).empty() || (std::is_arithmetic_v<T> && text.find(',') == text.npos);
    values.clear();
    for (const std::string_view item : byBlanks ? Text::Words(text) : Text::Split(text, ',')) {
        T value{};
        Parse(Text::Trim(item), value);
        values.push_back(std::move(value));
    }
}

template <class T>
concept Readable = requires(std::string_view text, T& value) { Parse(text, value); };

template <Readable T>
T Parsed(std::string_view text) {
    T value{};
    Parse(text, value);
    return value;
}

} // namespace Flint

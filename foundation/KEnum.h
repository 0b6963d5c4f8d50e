#pragma once

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace KestLib {

/// An enumeration whose members are listed with BOOST_DESCRIBE_ENUM.
template <class E>
concept KDescribedEnum = boost::describe::has_describe_enumerators<E>::value;

/// Specialise this with a `DefaultValue` to choose what an unreadable value of `E` becomes.
template <class E>
struct DefaultEnumAttribute {};

/// Enumerations as text.
namespace KEnum {

/// Calls `visit(value, name)` for each member, in the order of their declaration.
template <KDescribedEnum E, class Visitor>
constexpr void ForEach(Visitor visit) {
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto member) { visit(member.value, std::string_view(member.name)); });
}

/// The member's name, or the number of a value that is no member.
template <KDescribedEnum E>
std::string Name(E value) {
    std::string_view found;
    ForEach<E>([&](E member, std::string_view name) {
        if (member == value && found.empty()) found = name;
    });
    return found.empty() ? std::to_string(static_cast<int>(value)) : std::string(found);
}

/// Reads a member's name, in its exact case, or any number.
template <KDescribedEnum E>
std::optional<E> Parse(std::string_view text) {
    std::optional<E> found;
    ForEach<E>([&](E member, std::string_view name) {
        if (name == text) found = member;
    });
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc{} && end == text.data() + text.size()) found = static_cast<E>(number);
    return found;
}

} // namespace KEnum
} // namespace KestLib

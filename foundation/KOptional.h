#pragma once

#include <optional>
#include <utility>

namespace KestLib {

/// The value of an optional that must hold one by now, such as a part built when its component was created.
/// An empty one is a broken invariant and throws std::bad_optional_access, as value() does.
template <class T>
T& Unwrap(std::optional<T>& optional) {
    if (!optional) throw std::bad_optional_access();
    return *optional;
}

template <class T>
const T& Unwrap(const std::optional<T>& optional) {
    if (!optional) throw std::bad_optional_access();
    return *optional;
}

template <class T>
T Unwrap(std::optional<T>&& optional) {
    if (!optional) throw std::bad_optional_access();
    return std::move(*optional);
}

} // namespace KestLib

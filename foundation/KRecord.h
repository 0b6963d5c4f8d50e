#pragma once

#include "foundation/KOrderedMap.h"

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <memory>
#include <optional>
#include <vector>

// The shapes that a record's fields may have, for code that walks any record by its one list of fields.
namespace KestLib {

/// A struct whose fields are listed with BOOST_DESCRIBE_STRUCT.
template <class T>
concept KRecord = boost::describe::has_describe_members<T>::value;

template <class T>
concept KList = std::is_same_v<T, std::vector<typename T::value_type>>;

template <class T>
concept KMap = std::is_same_v<T, KOrderedMap<typename T::key_type, typename T::mapped_type>>;

template <class T>
concept KShared = std::is_same_v<T, std::shared_ptr<typename T::element_type>>;

template <class T>
concept KNullable = KShared<T> || std::is_same_v<T, std::optional<typename T::value_type>>;

/// Calls `visit(name, field)` for each field in the order of the list, those of a base first.
template <class T, class Visitor>
    requires KRecord<std::remove_const_t<T>>
void ForEachField(T& record, Visitor visit) {
    namespace Describe = boost::describe;
    using Fields = Describe::describe_members<std::remove_const_t<T>, Describe::mod_public | Describe::mod_inherited>;
    boost::mp11::mp_for_each<Fields>([&](auto field) { visit(std::string_view(field.name), record.*field.pointer); });
}

/// Gives a nullable field a fresh value and returns that.
template <class T>
T& Emplace(std::optional<T>& field) {
    return field.emplace();
}

template <class T>
T& Emplace(std::shared_ptr<T>& field) {
    field = std::make_shared<T>();
    return *field;
}

} // namespace KestLib

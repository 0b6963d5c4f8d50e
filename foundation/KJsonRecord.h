/*
 * Turns records into JSON text and back by way of KJsonValue, choosing the conversion for each
 * type at compile time. ToValue and ReadValue mirror each other and recurse through nullables,
 * lists, maps and records down to scalars. Writing builds a whole KJsonValue before any text, and
 * reading parses the whole text before any field is filled. An error on the way back up collects
 * the names of the members it passes through.
 */
#pragma once

#include "foundation/KEnum.h"
#include "foundation/KErrors.h"
#include "foundation/KJson.h"
#include "foundation/KJsonValue.h"
#include "foundation/KRecord.h"

#include <limits>

/// Makes KJson::ToJson and KJson::FromJson of a record. Say it once for the type, outside any namespace.
#define KJSON_RECORD(Type)                                                                                             \
    template std::string KestLib::KJson::ToJson<Type>(const Type&, bool);                                              \
    template std::optional<Type> KestLib::KJson::FromJson<Type>(std::string_view)

namespace KestLib {

/// Reads an enumeration from a number or a member's name. Anything else becomes the enumeration's fallback, so
/// that a member added by a newer server does not fail the whole record.
struct KEnumReaderConverter {
    template <class T>
    static constexpr bool CanConvert = KDescribedEnum<T>;

    template <KDescribedEnum E>
    static E ReadJson(const KJsonValue& json) {
        // A number that fits an int is kept even if no member has it, so an unknown 7 stays 7. A
        // fraction or a larger number goes on to the fallback.
        if (const auto* number = json.If<int64_t>(); number && std::in_range<int>(*number))
            return static_cast<E>(*number);
        if (const auto* name = json.If<std::string>()) return KEnum::Parse<E>(*name).value_or(GetDefaultEnumValue<E>());
        return GetDefaultEnumValue<E>();
    }

    /// The value that DefaultEnumAttribute names, or else the lowest member, negative ones counting as highest.
    template <KDescribedEnum E>
    static constexpr E GetDefaultEnumValue() {
        if constexpr (requires { DefaultEnumAttribute<E>::DefaultValue; }) {
            return DefaultEnumAttribute<E>::DefaultValue;
        } else {
            // The cast to unsigned turns -1 into 4294967295, so members -1, 0 and 3 give 0. A
            // negative member wins only when there is no other kind.
            unsigned lowest = std::numeric_limits<unsigned>::max();
            KEnum::ForEach<E>(
                [&](E member, std::string_view) { lowest = std::min(lowest, static_cast<unsigned>(member)); });
            return static_cast<E>(lowest);
        }
    }
};

namespace KJson {

// JSON member names must be text, so an enumeration is written by name here, although as a value
// it is written as a number.
template <class Key>
std::string KeyToText(const Key& key) {
    if constexpr (KDescribedEnum<Key>)
        return KEnum::Name(key);
    else if constexpr (std::is_integral_v<Key>)
        return std::to_string(key);
    else
        return key;
}

template <class Key>
Key KeyFromText(const std::string& text) {
    if constexpr (KDescribedEnum<Key>) {
        if (const std::optional<Key> key = KEnum::Parse<Key>(text)) return *key;
        // Unlike an enumeration value, an unknown key has no fallback: two unknown keys would
        // otherwise land on the same entry.
        throw KFormatError("The key names no member");
    } else if constexpr (std::is_integral_v<Key>) {
        // Parsing the key as JSON rejects "abc" and "1.5" with the same KFormatError as a bad
        // value.
        return KJsonValue::Parse(text).AsInt();
    } else {
        return text;
    }
}

template <class T>
KJsonValue ToValue(const T& value) {
    if constexpr (KNullable<T>) {
        return value ? ToValue(*value) : KJsonValue{};
    } else if constexpr (KList<T>) {
        KJsonValue::Array array;
        for (const auto& element : value)
            array.push_back(ToValue(element));
        return {std::move(array)};
    } else if constexpr (KMap<T>) {
        KJsonValue::Object object;
        for (const auto& [key, element] : value)
            object.emplace_back(KeyToText(key), ToValue(element));
        return {std::move(object)};
    } else if constexpr (KRecord<T>) {
        KJsonValue::Object object;
        ForEachField(value, [&](std::string_view name, const auto& field) {
            object.emplace_back(std::string(name), ToValue(field));
        });
        return {std::move(object)};
    } else if constexpr (std::is_enum_v<T> || std::is_same_v<T, int>) {
        // KJsonValue holds no int, so both kinds widen to its int64_t.
        return {static_cast<int64_t>(value)};
    } else if constexpr (std::is_same_v<T, float>) {
        return KJsonValue::FromFloat(value);
    } else {
        // What is left, such as bool, int64_t, uint64_t and std::string, must be a type that
        // KJsonValue::Data can hold itself.
        return {value};
    }
}

// For their exact types these overloads win over the template below. A null therefore throws for a
// bool or a number, while a text takes it as empty.
inline void ReadValue(const KJsonValue& json, bool& value) {
    value = json.AsBool();
}
inline void ReadValue(const KJsonValue& json, int& value) {
    value = json.AsInt();
}
inline void ReadValue(const KJsonValue& json, int64_t& value) {
    value = json.AsInt64();
}
inline void ReadValue(const KJsonValue& json, uint64_t& value) {
    value = json.AsUInt64();
}
inline void ReadValue(const KJsonValue& json, float& value) {
    value = json.AsFloat();
}
inline void ReadValue(const KJsonValue& json, std::string& value) {
    value = json.IsNull() ? "" : json.AsString();
}

// Declared ahead because ReadMember calls it and its definition calls ReadMember.
template <class T>
void ReadValue(const KJsonValue& json, T& value);

/// Reads the member `name`, so that an error says where it lies: "GunData: price: Expected a whole number".
template <class T>
void ReadMember(std::string_view name, const KJsonValue& json, T& value) {
    try {
        ReadValue(json, value);
    } catch (const KFormatError& error) {
        throw KFormatError(std::string(name) + ": " + error.what());
    }
}

/// Whoever walks a table uses its shared rows without looking, so a null one is an error.
template <class T>
void RequireRow(const KJsonValue& json) {
    if (KShared<T> && json.IsNull()) throw KFormatError("A row is null");
}

// The enumeration test must come before the null test, so that a null enumeration gets its
// fallback and not T{}, which may be no member.
template <class T>
void ReadValue(const KJsonValue& json, T& value) {
    if constexpr (KEnumReaderConverter::CanConvert<T>) {
        value = KEnumReaderConverter::ReadJson<T>(json);
    } else if (json.IsNull()) {
        value = T{};
    } else if constexpr (KNullable<T>) {
        ReadValue(json, Emplace(value));
    } else if constexpr (KList<T>) {
        // Clearing first drops default elements, so the list holds just what the JSON has.
        value.clear();
        for (const KJsonValue& element : json.AsArray()) {
            RequireRow<typename T::value_type>(element);
            ReadValue(element, value.emplace_back());
        }
    } else if constexpr (KMap<T>) {
        value.clear();
        for (const auto& [key, element] : json.AsObject()) {
            RequireRow<typename T::mapped_type>(element);
            ReadValue(element, value[KeyFromText<typename T::key_type>(key)]);
        }
    } else {
        // Called for its check alone: it throws if the value is no object, even for a record
        // without fields.
        json.AsObject();
        ForEachField(value, [&](std::string_view name, auto& field) {
            if (const KJsonValue* member = json.Find(name)) ReadMember(name, *member, field);
        });
    }
}

template <class T>
std::string ToJson(const T& obj, bool pretty) {
    return ToValue(obj).Write(pretty);
}

template <class T>
std::optional<T> FromJson(std::string_view json) {
    // Reading into an optional lets the null branch of ReadValue yield nothing, while other values
    // are read into a fresh T.
    std::optional<T> record;
    ReadValue(KJsonValue::Parse(json), record);
    return record;
}

} // namespace KJson
} // namespace KestLib

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KestLib {

/// The one way in and out of JSON. A record is an object of the fields that its BOOST_DESCRIBE_STRUCT lists, in
/// that order, and enumerations are written as numbers. Reading ignores unknown members and leaves missing ones at
/// their defaults; a null text, list or map reads as empty.
///
/// Whatever is written reads back. A float that is not a number or is infinite is written as the text "NaN",
/// "Infinity" or "-Infinity", and a float reads from those three texts too. In text that is not UTF-8, each byte
/// that belongs to no character is written as U+FFFD. The reader refuses text that is not UTF-8, a NUL byte, and
/// anything but white space after the value.
///
/// The two functions are only declared here. One source file includes "foundation/KJsonRecord.h" and says
/// `KJSON_RECORD(Type)` for each record that is read or written whole.
namespace KJson {

template <class T>
std::string ToJson(const T& obj, bool pretty = false);

/// Nothing for the text `null`. Throws KFormatError for malformed text and for a value that does not fit its field.
template <class T>
std::optional<T> FromJson(std::string_view json);

} // namespace KJson

/// A sink for structured log messages that is switched off: a message is formed and dropped.
struct KJsonLog {
    struct LogItem {
        std::chrono::system_clock::time_point UtcTime;
        std::string Text;
    };

    template <class T>
    static void Msg([[maybe_unused]] std::string_view name, const T& data) {
        KJson::ToJson(data);
    }
};

/// The base of structured log messages.
struct KJsonLogItem {
    int64_t UtcTick = 0;

    virtual ~KJsonLogItem() = default;
    /// The name of the message's own class.
    std::string LogType() const;
};

} // namespace KestLib

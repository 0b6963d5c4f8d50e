/*
 * Parses JSON text into a KJsonValue tree, writes the tree back as text, and gives checked access
 * to its values. For reading, the library's parser sends events to Builder, which assembles the
 * tree on a stack of open containers. For writing, ToLibrary converts the tree to the library's
 * own type, which then prints it. The As functions throw KFormatError on a wrong kind or range, so
 * the record code above them needs no checks of its own.
 */
#include "foundation/KJsonValue.h"

#include "foundation/KErrors.h"
#include "foundation/KJson.h"

#include <boost/core/demangle.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace KestLib {

namespace {

using Json = nlohmann::ordered_json;

/// Builds the document from the parser's events, in linear time and to a bounded depth whatever the text.
class Builder final : public Json::json_sax_t {
public:
    KJsonValue Document;

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add({value}); }
    bool number_integer(int64_t value) override { return Add({value}); }
    // The parser reports integers without a minus sign here. Storing those that fit as int64_t
    // means that 5 has one form, and uint64_t is left for values above 9223372036854775807.
    bool number_unsigned(uint64_t value) override {
        return std::in_range<int64_t>(value) ? Add({static_cast<int64_t>(value)}) : Add({value});
    }
    bool number_float(double value, const std::string&) override { return Add({value}); }
    bool string(std::string& value) override { return Add({std::move(value)}); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open({KJsonValue::Object{}}); }
    bool start_array(size_t) override { return Open({KJsonValue::Array{}}); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        // The member waits with a null value until Add fills the last member of the innermost
        // object.
        std::get<KJsonValue::Object>(mOpen.back().Data).emplace_back(std::move(name), KJsonValue{});
        return true;
    }

    // The parser's own message quotes the text, which may hold a key.
    bool parse_error(size_t position, const std::string&, const Json::exception&) override {
        throw KFormatError(fmt::format("Malformed JSON at byte {}", position));
    }

private:
    // Puts a finished value in its place: the document itself when nothing is open, else the end
    // of the innermost list or the pending member of the innermost object.
    bool Add(KJsonValue value) {
        if (mOpen.empty())
            Document = std::move(value);
        else if (auto* array = std::get_if<KJsonValue::Array>(&mOpen.back().Data))
            array->push_back(std::move(value));
        else
            std::get<KJsonValue::Object>(mOpen.back().Data).back().Value = std::move(value);
        return true;
    }

    bool Open(KJsonValue container) {
        // 200 open containers are allowed and the next one throws. This also bounds the recursion
        // of the code that later walks the tree.
        if (mOpen.size() == KJsonValue::MaxDepth) throw KFormatError("JSON is nested too deeply");
        mOpen.push_back(std::move(container));
        return true;
    }

    bool Close() {
        // Moved out before the pop, which would destroy it. In "[[1]]" the inner list is then
        // added to the outer one, and the outer one becomes the document.
        KJsonValue container = std::move(mOpen.back());
        mOpen.pop_back();
        return Add(std::move(container));
    }

    std::vector<KJsonValue> mOpen;
};

/// The texts that stand for the floats that JSON has no number for.
constexpr std::string_view NotANumber = "NaN", Infinity = "Infinity", NegativeInfinity = "-Infinity";

struct ToLibrary {
    Json operator()(const auto& scalar) const { return scalar; }

    Json operator()(double number) const {
        // The library would print these as null, which would not read back as a float.
        if (std::isnan(number)) return NotANumber;
        if (std::isinf(number)) return number > 0 ? Infinity : NegativeInfinity;
        return number;
    }

    Json operator()(const KJsonValue::Array& array) const {
        Json json = Json::array();
        for (const KJsonValue& element : array)
            json.push_back(std::visit(*this, element.Data));
        return json;
    }

    Json operator()(const KJsonValue::Object& object) const {
        // Appending to the ordered map skips the search for an equal name that its emplace makes
        // at each step, so large objects stay linear.
        Json::object_t members;
        members.reserve(object.size());
        for (const auto& [name, value] : object)
            members.emplace_back(name, std::visit(*this, value.Data));
        return members;
    }
};

template <class T>
const T& Expect(const KJsonValue& value, std::string_view kind) {
    if (const T* held = value.If<T>()) return *held;
    throw KFormatError(fmt::format("Expected {}", kind));
}

template <class T>
T Narrow(int64_t value) {
    // Rejects a value that the cast would wrap, such as -1 for uint64_t.
    if (!std::in_range<T>(value)) throw KFormatError("The number is out of range");
    return static_cast<T>(value);
}

} // namespace

KJsonValue KJsonValue::Parse(std::string_view text) {
    // The parser would take a NUL for the end of the text and overlook whatever follows it.
    if (const size_t nul = text.find('\0'); nul != text.npos)
        throw KFormatError(fmt::format("Malformed JSON at byte {}", nul));
    Builder builder;
    // The result can be ignored because Builder throws on malformed text.
    Json::sax_parse(text, &builder);
    // The move matters: a member of a local is copied when returned plainly.
    return std::move(builder.Document);
}

KJsonValue KJsonValue::FromFloat(float value) {
    // Widening 0.1f directly gives 0.10000000149011612. Going through its shortest text "0.1"
    // gives the double 0.1, which is written as 0.1 again.
    const std::string shortest = fmt::to_string(value);
    double widened = value;
    std::from_chars(shortest.data(), shortest.data() + shortest.size(), widened);
    return {widened};
}

std::string KJsonValue::Write(bool pretty) const {
    constexpr int Indented = 2, OneLine = -1;
    return std::visit(ToLibrary{}, Data).dump(pretty ? Indented : OneLine, ' ', false, Json::error_handler_t::replace);
}

const KJsonValue* KJsonValue::Find(std::string_view name) const {
    // Searching from the back makes the last duplicate win: {"a":1,"a":2} gives 2.
    for (const auto& [memberName, value] : AsObject() | std::views::reverse)
        if (memberName == name) return &value;
    return nullptr;
}

bool KJsonValue::IsNull() const {
    return If<std::nullptr_t>() != nullptr;
}
bool KJsonValue::AsBool() const {
    return Expect<bool>(*this, "true or false");
}
int KJsonValue::AsInt() const {
    return Narrow<int>(AsInt64());
}
int64_t KJsonValue::AsInt64() const {
    return Expect<int64_t>(*this, "a whole number");
}
uint64_t KJsonValue::AsUInt64() const {
    // Parse stores small numbers as int64_t and the largest as uint64_t, so both are looked at. A
    // negative one fails in Narrow.
    return If<uint64_t>() ? *If<uint64_t>() : Narrow<uint64_t>(AsInt64());
}

float KJsonValue::AsFloat() const {
    // A float field may be written as 1, which is parsed as an integer. Large integers round to
    // the nearest floats.
    if (If<int64_t>()) return static_cast<float>(AsInt64());
    if (const std::string* text = If<std::string>()) {
        if (*text == NotANumber) return std::numeric_limits<float>::quiet_NaN();
        if (*text == Infinity) return std::numeric_limits<float>::infinity();
        if (*text == NegativeInfinity) return -std::numeric_limits<float>::infinity();
    }
    const double number = Expect<double>(*this, "a number");
    const auto narrowed = static_cast<float>(number);
    // A finite double such as 1e300 becomes infinite as a float, and is refused instead of being
    // passed on as infinity.
    if (std::isinf(narrowed)) throw KFormatError("The number is out of range");
    return narrowed;
}

const std::string& KJsonValue::AsString() const {
    return Expect<std::string>(*this, "a text");
}
const KJsonValue::Array& KJsonValue::AsArray() const {
    return Expect<Array>(*this, "a list");
}
const KJsonValue::Object& KJsonValue::AsObject() const {
    return Expect<Object>(*this, "an object");
}

std::string KJsonLogItem::LogType() const {
    // The virtual destructor makes typeid see the derived class.
    const std::string qualified = boost::core::demangle(typeid(*this).name());
    // Without a colon rfind gives npos, and npos + 1 is 0, so the whole name is kept.
    return qualified.substr(qualified.rfind(':') + 1);
}

} // namespace KestLib

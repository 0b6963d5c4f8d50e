#pragma once

#include <fmt/format.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace KestLib {

/// The named values that fill a text's {name} placeholders; made for one lookup. A value is anything that fmt can
/// print, and is kept as that text.
class KStringParam {
public:
    KStringParam() = default;

    template <class T>
    KStringParam(std::string_view name, const T& value) {
        Add(name, value);
    }

    /// A name given twice throws std::invalid_argument, unless it is the first pair's, which then wins.
    template <class T>
    KStringParam& Add(std::string_view name, const T& value) {
        if (IsEmpty()) {
            mFirstName = name;
            mFirstValue = fmt::to_string(value);
        } else if (!mNameValue.try_emplace(std::string(name), fmt::to_string(value)).second) {
            throw std::invalid_argument(fmt::format("The parameter {} is given twice", name));
        }
        return *this;
    }

    /// Null when the name is unknown.
    const std::string* Get(std::string_view name) const {
        if (mFirstName == name) return &mFirstValue;
        const auto found = mNameValue.find(name);
        return found == mNameValue.end() ? nullptr : &found->second;
    }

    bool IsEmpty() const { return !mFirstName; }

private:
    std::optional<std::string> mFirstName;
    std::string mFirstValue;
    std::map<std::string, std::string, std::less<>> mNameValue;
};

} // namespace KestLib

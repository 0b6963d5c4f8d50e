/*
 * Holds the settings in a map, read once from a JSON object of texts and written back whole by
 * Save. Set and Remove only mark a change, and Save does nothing without one. The storage is kept
 * by reference and must outlive this object.
 */
#include "engine/host/Settings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Flint {

Settings::Settings(const Storage& storage) : mStorage(storage) {
    if (!storage.Exists(FileName)) return;
    // Without exceptions a parse failure gives a value that is no object, so broken, empty and
    // unreadable files all end in SetAside.
    const auto file = nlohmann::json::parse(storage.Read(FileName).value_or(""), nullptr, /*allow_exceptions=*/false);
    if (!file.is_object() ||
        !std::all_of(file.begin(), file.end(), [](const auto& value) { return value.is_string(); })) {
        SetAside();
        return;
    }
    for (const auto& [key, value] : file.items())
        mValues[key] = value.get<std::string>();
}

void Settings::SetAside() const {
    std::string name;
    for (int number = 1; name.empty() || mStorage.Exists(name); ++number) {
        name = fmt::format("{}.damaged-{}", FileName, number);
    }
    // The loop found a free name because a rename would replace an existing file. If the rename
    // fails it throws, and the damaged file stays.
    std::filesystem::rename(mStorage.PathOf(FileName), mStorage.PathOf(name));
    Log::Warning("The settings are damaged and were set aside as {}", name);
}

std::string Settings::Get(std::string_view key) const {
    const auto found = mValues.find(key);
    return found == mValues.end() ? "" : found->second;
}

void Settings::Set(std::string_view key, std::string value) {
    // Has is needed because Get gives "" for an absent key, and storing an empty text there is a
    // change.
    if (Has(key) && Get(key) == value) return;
    mValues[std::string(key)] = std::move(value);
    mChanged = true;
}

void Settings::Remove(std::string_view key) {
    if (mValues.erase(std::string(key)) > 0) mChanged = true;
}

void Settings::Save() {
    if (!std::exchange(mChanged, false)) return;
    nlohmann::json file = nlohmann::json::object();
    for (const auto& [key, value] : mValues)
        file[key] = value;
    // Invalid UTF-8 becomes the replacement character; by default dump would throw.
    mStorage.Write(FileName, file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

} // namespace Flint

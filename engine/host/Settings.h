#pragma once

#include "engine/host/Storage.h"

#include <map>

namespace Flint {

/// Texts by key that outlast the run, kept together in one file. The host saves changes at the end of each frame.
class Settings {
public:
    static constexpr std::string_view FileName = "settings.json";

    /// A file that cannot be understood is set aside under another name, because it may hold a player's only key.
    explicit Settings(const Storage& storage);

    bool Has(std::string_view key) const { return mValues.contains(key); }
    /// Empty when the key is absent.
    std::string Get(std::string_view key) const;
    void Set(std::string_view key, std::string value);
    void Remove(std::string_view key);

    /// Writes the file if anything has changed. After a failure the values stay, and go out with the next change.
    void Save();

private:
    void SetAside() const;

    const Storage& mStorage;
    std::map<std::string, std::string, std::less<>> mValues;
    bool mChanged = false;
};

} // namespace Flint

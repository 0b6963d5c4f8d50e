#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Flint {

/// The folder that keeps what outlasts a run. Files are read and replaced whole, and named by plain names: one with a
/// folder in it is refused.
class Storage {
public:
    /// "$XDG_DATA_HOME/<application>", or its place below the home folder.
    static std::filesystem::path DefaultFolder(std::string_view application);

    /// Makes the folder when it is missing; throws when that is impossible.
    explicit Storage(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return mFolder; }
    std::filesystem::path PathOf(std::string_view name) const;

    bool Exists(std::string_view name) const;
    std::optional<std::string> Read(std::string_view name) const;
    /// False, with a line in the log and the old file kept, when it fails.
    bool Write(std::string_view name, std::string_view bytes) const;
    void Remove(std::string_view name) const;

private:
    std::filesystem::path mFolder;
};

} // namespace Flint

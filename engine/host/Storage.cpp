/*
 * Maps plain names to files in one folder, with every access by name going through PathOf.
 */
#include "engine/host/Storage.h"

#include "engine/core/Files.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Flint {

namespace fs = std::filesystem;

fs::path Storage::DefaultFolder(std::string_view application) {
    // A relative XDG_DATA_HOME is ignored, as the XDG specification asks.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return fs::path(data) / application;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share" / application;
}

// Made absolute, so a later change of the working directory does not move it.
Storage::Storage(const fs::path& folder) : mFolder(fs::absolute(folder)) {
    std::error_code error;
    // create_directories is true only when it made the folder, so one that already existed keeps
    // its permissions.
    if (fs::create_directories(mFolder, error)) fs::permissions(mFolder, fs::perms::owner_all, error);
    if (error)
        throw std::runtime_error(fmt::format("Cannot use {} for saved data: {}.", mFolder.string(), error.message()));
}

fs::path Storage::PathOf(std::string_view name) const {
    // The leading dot rules out "." and ".." along with hidden files.
    if (name.empty() || name[0] == '.' || name.find('/') != name.npos) {
        throw std::invalid_argument(fmt::format("\"{}\" is not a plain file name", name));
    }
    return mFolder / name;
}

bool Storage::Exists(std::string_view name) const {
    std::error_code ignored;
    // A file system error counts as absent, but a name that PathOf refuses still throws.
    return fs::exists(PathOf(name), ignored);
}

std::optional<std::string> Storage::Read(std::string_view name) const {
    return Files::Read(PathOf(name));
}

bool Storage::Write(std::string_view name, std::string_view bytes) const {
    return Files::Replace(PathOf(name), bytes);
}

void Storage::Remove(std::string_view name) const {
    std::error_code ignored;
    fs::remove(PathOf(name), ignored);
}

} // namespace Flint

/*
 * Serves content files by name from two maps under one mutex: an index of the disk, scanned once,
 * and an overlay of added texts that is searched first. Both are keyed by the lower-cased path,
 * while each entry keeps the original spelling for listing, and either a disk path or the text
 * itself. Only paths are cached for disk files, so Read fetches their bytes again on each call.
 */
#include "engine/core/Content.h"

#include "engine/core/Files.h"
#include "engine/core/Text.h"

#include <fmt/format.h>

#include <map>
#include <mutex>

namespace Flint {

ContentError::ContentError(std::string_view file, int line, std::string_view fault)
    : ContentError(fmt::format("{}:{}", file, line), fault) {}

ContentError::ContentError(std::string_view file, std::string_view fault)
    : std::runtime_error(fmt::format("{}: {}", file, fault)) {}

namespace Content {
namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string path;
    std::variant<fs::path, std::string> source;
};

using Index = std::map<std::string, Entry>;

/// An installed program and one in the build folder both find their content at the same place relative to themselves.
Index ScanFolder() {
    const fs::path root = Files::ProgramFolder().parent_path() / "share/vorlane/content";
    if (!fs::is_directory(root)) throw ContentError(root.string(), "the content folder is missing");
    Index index;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(root)) {
        if (!file.is_regular_file()) continue;
        const std::string path = file.path().lexically_relative(root).generic_string();
        index[Text::Lower(path)] = {path, file.path()};
    }
    return index;
}

const Index& OnDisk() {
    // A scan that throws leaves the static uninitialised, so the next call scans again.
    static const Index index = ScanFolder();
    return index;
}

std::mutex gMutex;
Index gAdded;

// The caller holds gMutex for as long as it uses the pointer, because Add and RemoveAdded can
// change or free the entry behind it.
const Entry* Find(std::string_view path) {
    const std::string key = Text::Lower(path);
    if (const auto added = gAdded.find(key); added != gAdded.end()) return &added->second;
    const auto found = OnDisk().find(key);
    return found == OnDisk().end() ? nullptr : &found->second;
}

} // namespace

bool Exists(std::string_view path) {
    const std::scoped_lock lock(gMutex);
    return Find(path) != nullptr;
}

std::string Read(std::string_view path) {
    const std::scoped_lock lock(gMutex);
    const Entry* entry = Find(path);
    if (!entry) throw ContentError(path, "there is no such content file");
    if (const auto* text = std::get_if<std::string>(&entry->source)) return *text;
    std::optional<std::string> text = Files::Read(std::get<fs::path>(entry->source));
    if (!text) throw ContentError(path, "the file cannot be read");
    return std::move(*text);
}

std::vector<std::string> List(std::string_view folder) {
    // The closing slash keeps apart folders whose names merely start alike: "templates/kit/" does
    // not match "templates/kitchen/a.xml".
    const std::string prefix = Text::Lower(folder) + (folder.ends_with('/') ? "" : "/");
    const std::scoped_lock lock(gMutex);
    std::map<std::string_view, std::string_view> found;
    // The overlay comes second, so its spelling replaces the one from disk under the same key. The
    // views point into the two maps, which the lock keeps unchanged until the paths are copied
    // out.
    for (const Index* index : {&OnDisk(), &std::as_const(gAdded)}) {
        for (auto at = index->lower_bound(prefix); at != index->end() && at->first.starts_with(prefix); ++at) {
            found[at->first] = at->second.path;
        }
    }
    std::vector<std::string> paths;
    for (const auto& [key, path] : found)
        paths.emplace_back(path);
    return paths;
}

void Add(std::string_view path, std::string text) {
    const std::scoped_lock lock(gMutex);
    gAdded[Text::Lower(path)] = {std::string(path), std::move(text)};
}

void RemoveAdded() {
    const std::scoped_lock lock(gMutex);
    gAdded.clear();
}

} // namespace Content
} // namespace Flint

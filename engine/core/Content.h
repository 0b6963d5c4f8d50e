#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Flint {

/// A fault in a content file. The message reads "file:line: what is wrong".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string_view file, int line, std::string_view fault);
    ContentError(std::string_view file, std::string_view fault);
};

/// The index of the content folder. Paths such as "templates/Kit/Button.xml" are keys of the index, compared without
/// regard to case; they never become file paths, so a name from outside cannot reach another file. The folder that
/// belongs to the running program is indexed on first use. Safe from any thread.
namespace Content {

bool Exists(std::string_view path);
/// The whole file; a ContentError when there is none.
std::string Read(std::string_view path);
/// The paths of all files below a folder, as they are spelled on disk, in alphabetical order.
std::vector<std::string> List(std::string_view folder);

/// Lays a file over the index, for tests and tools.
void Add(std::string_view path, std::string text);
/// Forgets what Add laid over the index.
void RemoveAdded();

} // namespace Content
} // namespace Flint

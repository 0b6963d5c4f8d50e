#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Whole files on disk.
namespace Flint::Files {

/// The file's bytes; nothing when it is missing or unreadable.
std::optional<std::string> Read(const std::filesystem::path& path);

/// Writes beside the file, syncs and renames, so that a crash at any moment leaves the old bytes or the new ones.
/// A failure keeps the old file, is logged and answers false. Only the user can read the result.
bool Replace(const std::filesystem::path& file, std::string_view bytes);

/// The folder that the running program is in.
std::filesystem::path ProgramFolder();

} // namespace Flint::Files

#pragma once

#include <string>
#include <string_view>

/// Cleans a player's name. The game applies it to what is typed, and the server refuses a name that it would change.
namespace Vorlane::UserNameValidator {

/// In characters.
inline constexpr size_t MaxLength = 20;
inline constexpr std::string_view Invalid = "`~!@#$%^&*()+-=[]{}\\|;:'\",./<>?\t\b\r\n";

/// Drops the invalid characters, makes each run of spaces one space, and cuts what is too long.
std::string Validate(std::string_view name);
std::string Validate(std::string_view name, bool& changed);

} // namespace Vorlane::UserNameValidator

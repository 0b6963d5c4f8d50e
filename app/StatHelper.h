#pragma once

#include "app/model/VorGameData.h"

#include <array>

/// The lines of text that tell what a gun, a hero or an item adds.
namespace Vorlane::StatHelper {

using StatLines = std::array<std::string, 16>;

/// The line of a special trait begins with it.
inline constexpr char TraitMark = '*';

/// The stat's name, then its signed value and unit in a colour of six hexadecimal digits.
std::string StatString(std::string_view statName, int value, std::string_view color, char sign);
std::string StatString(std::string_view statName);
/// One line for each stat that is set, from the front; the rest are empty.
StatLines GetStatList(const VorGameData::StatValues& statValues);

} // namespace Vorlane::StatHelper

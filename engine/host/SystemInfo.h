#pragma once

#include <string>

/// What the machine says of itself.
namespace Flint::SystemInfo {

inline constexpr std::string_view GraphicsDeviceType = "OpenGLES3";

/// For example "Linux 6.1.0 (x86_64)".
std::string OperatingSystem();
std::string DeviceModel();
int MemoryMegabytes();

/// The player's language and country, as "ko" and "KR". The country may be empty.
struct Locale {
    std::string language;
    std::string country;
};
Locale UserLocale();

/// How the player's locale writes the digit groups of a whole number.
struct NumberFormat {
    std::string groupSeparator = ",";
    /// Group sizes from the right, as std::numpunct has them: the last one repeats, and none means no grouping.
    std::string grouping = "\3";
};
/// From the process's locale settings (LC_ALL, then LC_NUMERIC, then LANG). The C locale, and one that the machine
/// does not have, give the comma in groups of three.
NumberFormat UserNumberFormat();

/// Whether any interface other than the loopback is up.
bool HasNetwork();

} // namespace Flint::SystemInfo

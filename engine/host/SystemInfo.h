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

/// Whether any interface other than the loopback is up.
bool HasNetwork();

} // namespace Flint::SystemInfo

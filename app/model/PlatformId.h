#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

/// A player's id with the game services: a prefix that names the platform, then the platform's own id.
namespace Vorlane::PlatformId {

enum Platform { Invalid, Google, Apple, Max };

inline constexpr std::array<std::string_view, Max> Prefixes = {"INV", "GG_", "AP_"};

/// Throws std::out_of_range for a number that is no platform.
inline std::string Merge(int platform, std::string_view rawId) {
    return std::string(Prefixes.at(platform)).append(rawId);
}

inline Platform GetPlatform(std::string_view platformId) {
    for (const Platform platform : {Google, Apple})
        if (platformId.starts_with(Prefixes[platform])) return platform;
    return Invalid;
}

inline bool IsPlatformId(std::string_view platformId) {
    return GetPlatform(platformId) != Invalid;
}

/// The platform and its own id, which is empty when the prefix is unknown.
inline std::pair<Platform, std::string> Split(std::string_view platformId) {
    const Platform platform = GetPlatform(platformId);
    if (platform == Invalid) return {Invalid, {}};
    return {platform, std::string(platformId.substr(Prefixes[platform].size()))};
}

} // namespace Vorlane::PlatformId

#pragma once

#include "app/model/Payloads.h"

/// The facts about the device that go to the server.
namespace Vorlane::VorSystemInfo {

/// "ko_KR".
const std::string& Locale();
std::string CountryCode();
DeviceLogInfo DeviceInfo();
inline constexpr Vorlane::DeviceType DeviceType = Vorlane::DeviceType::Android;
/// Whole hours ahead of UTC.
int TimeZone();

} // namespace Vorlane::VorSystemInfo

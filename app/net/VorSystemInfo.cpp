/*
 * Gathers language, country, hardware and time zone from the platform in the form the server is
 * sent.
 */
#include "app/net/VorSystemInfo.h"

#include "engine/host/Clock.h"
#include "engine/host/SystemInfo.h"
#include "foundation/KMath.h"
#include "foundation/engine/KAndroidKestLib.h"

namespace Vorlane::VorSystemInfo {

using KestLib::Engine::KAndroidKestLib;

const std::string& Locale() {
    // Built on the first call and kept for the run. A language of "zh-Hant" with the country "TW"
    // gives "zh_Hant_TW".
    static const std::string mLocale = [] {
        std::string locale = KAndroidKestLib::GetLanguage() + "_" + CountryCode();
        std::ranges::replace(locale, '-', '_');
        return locale;
    }();
    return mLocale;
}

std::string CountryCode() {
    return KAndroidKestLib::GetCountryCode();
}

DeviceLogInfo DeviceInfo() {
    using namespace Flint::SystemInfo;
    return {OperatingSystem(), DeviceModel(), MemoryMegabytes()};
}

int TimeZone() {
    using Hours = std::chrono::duration<float, std::chrono::hours::period>;
    // An offset of 5:45 is 5.75 hours and becomes 6.
    return KestLib::KMath::Round(Hours(Flint::Clock::UtcOffset()).count());
}

} // namespace Vorlane::VorSystemInfo

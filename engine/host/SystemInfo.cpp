#include "engine/host/SystemInfo.h"

#include "engine/core/Files.h"
#include "engine/core/Text.h"

#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <locale>
#include <optional>

namespace Flint::SystemInfo {

std::string OperatingSystem() {
    utsname system{};
    uname(&system);
    return fmt::format("{} {} ({})", system.sysname, system.release, system.machine);
}

std::string DeviceModel() {
    const std::string product(Text::Trim(Files::Read("/sys/devices/virtual/dmi/id/product_name").value_or("")));
    return product.empty() || !Utf8::IsValid(product) ? "PC" : product;
}

int MemoryMegabytes() {
    return int(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
}

Locale UserLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // language[_COUNTRY][.encoding][@variant]
        const std::string_view whole = value;
        const auto parts = Text::Split(whole.substr(0, whole.find_first_of(".@")), '_');
        if (parts[0].empty() || parts[0] == "C" || parts[0] == "POSIX") break;
        return {std::string(parts[0]), std::string(parts.size() > 1 ? parts[1] : "")};
    }
    return {"en", "US"};
}

namespace {

/// The first of the variables that POSIX consults for the numeric category; empty for the C locale.
std::string NumericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view name = value;
        const std::string_view language = name.substr(0, name.find_first_of(".@"));
        return language == "C" || language == "POSIX" ? "" : std::string(name);
    }
    return "";
}

NumberFormat ReadNumberFormat(const std::string& localeName) {
    if (localeName.empty()) return {};
    try {
        const std::locale locale(localeName);
        const auto& numbers = std::use_facet<std::numpunct<wchar_t>>(locale);
        std::string separator;
        Utf8::Append(separator, char32_t(numbers.thousands_sep()));
        return {separator, numbers.grouping()};
    } catch (const std::runtime_error&) {
        // The machine lacks the locale, and so the process runs in the C locale.
        return {};
    }
}

} // namespace

NumberFormat UserNumberFormat() {
    // Making a locale takes a while, and labels ask every frame. LOCPATH may name another folder of locales.
    static std::optional<std::pair<std::string, NumberFormat>> known;
    const char* folder = std::getenv("LOCPATH");
    const std::string name = NumericLocaleName(), key = name + '\n' + (folder ? folder : "");
    if (!known || known->first != key) known.emplace(key, ReadNumberFormat(name));
    return known->second;
}

bool HasNetwork() {
    ifaddrs* first = nullptr;
    // When the system will not say, let the transfer find out.
    if (getifaddrs(&first) != 0) return true;
    bool found = false;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        found = found || ((entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK));
    }
    freeifaddrs(first);
    return found;
}

} // namespace Flint::SystemInfo

#include "engine/host/SystemInfo.h"

#include "engine/core/Files.h"
#include "engine/core/Text.h"

#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>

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

/*
 * Counts failed lookups in one map under a mutex, keyed by kind and name together.
 */
#include "engine/core/Misses.h"

#include "engine/core/Log.h"

#include <map>
#include <mutex>
#include <utility>

namespace Flint::Misses {
namespace {

std::mutex gMutex;
std::map<std::string, size_t> gCounts;

} // namespace

void Note(std::string_view kind, std::string_view name) {
    const std::scoped_lock lock(gMutex);
    if (gCounts[fmt::format("{}: {}", kind, name)]++ == 0) Log::Warning("Missing {}: {}", kind, name);
}

std::vector<std::string> Take() {
    const std::scoped_lock lock(gMutex);
    std::vector<std::string> misses;
    // The exchange empties the counts, so a miss that comes up again after this call is logged as
    // new.
    for (const auto& [miss, count] : std::exchange(gCounts, {}))
        misses.push_back(fmt::format("{} ({})", miss, count));
    return misses;
}

} // namespace Flint::Misses

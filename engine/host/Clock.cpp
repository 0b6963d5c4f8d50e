/*
 * Answers the time, the offset and the seed from values that were set, or else from the system.
 * One mutex guards them all, and gSetOffset counts only while gSetTime holds a value.
 */
#include "engine/host/Clock.h"

#include <mutex>
#include <optional>
#include <random>

namespace Flint::Clock {
namespace {

using std::chrono::system_clock;

std::mutex gMutex;
std::optional<TimePoint> gSetTime;
std::chrono::seconds gSetOffset;
std::optional<uint32_t> gSeed;

} // namespace

TimePoint Now() {
    const std::scoped_lock lock(gMutex);
    return gSetTime.value_or(system_clock::now());
}

std::chrono::seconds UtcOffset() {
    const std::scoped_lock lock(gMutex);
    if (gSetTime) return gSetOffset;
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

std::tm LocalTime() {
    // Shifting the time first lets gmtime_r give local fields for a set offset too: 23:30 UTC with
    // 3600 seconds reads 00:30 on the next day. Now and UtcOffset each take the mutex, so it must
    // not be held here.
    const std::time_t shifted = system_clock::to_time_t(Now() + UtcOffset());
    std::tm local{};
    gmtime_r(&shifted, &local);
    return local;
}

void Set(TimePoint now, std::chrono::seconds utcOffset) {
    const std::scoped_lock lock(gMutex);
    gSetTime = now;
    gSetOffset = utcOffset;
}

void Advance(std::chrono::duration<double> time) {
    const std::scoped_lock lock(gMutex);
    if (gSetTime) *gSetTime += std::chrono::round<system_clock::duration>(time);
}

uint32_t Seed() {
    const std::scoped_lock lock(gMutex);
    // Drawn once and then kept, so later calls get the same seed.
    if (!gSeed) gSeed = std::random_device()();
    return *gSeed;
}

void SetSeed(uint32_t seed) {
    const std::scoped_lock lock(gMutex);
    gSeed = seed;
}

} // namespace Flint::Clock

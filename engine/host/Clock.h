#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

/// Wall time and the random seed. They come from the system unless a test or the driver has set them, so nothing in the
/// game asks the system itself. Safe from any thread.
namespace Flint::Clock {

using TimePoint = std::chrono::system_clock::time_point;

TimePoint Now();
/// Local time minus UTC.
std::chrono::seconds UtcOffset();
/// Now, as the player's calendar and clock show it.
std::tm LocalTime();

/// Takes the clock off the system's: from here it moves only with the scene's frames.
void Set(TimePoint now, std::chrono::seconds utcOffset = {});
/// Moves a clock that was set; the system's moves by itself.
void Advance(std::chrono::duration<double> time);

/// What random generators start from: different in every run unless it was set.
uint32_t Seed();
void SetSeed(uint32_t seed);

} // namespace Flint::Clock

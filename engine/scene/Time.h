#pragma once

#include <cstdint>

/// Game time: the sum of the frames that the current scene has stepped. It stands still between frames.
namespace Flint::Time {

/// The length of this frame in seconds.
float Delta();
/// Seconds since the scene began, as of this frame.
float Now();
/// The number of this frame; 0 before the first.
int64_t Frame();

} // namespace Flint::Time

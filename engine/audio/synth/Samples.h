#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace Flint {

/// Stereo sound in memory: x is the left channel, y the right, and full scale is 1.
using Samples = std::vector<Vec2>;

inline constexpr int SampleRate = 44100;

inline size_t FramesIn(float seconds) {
    return size_t(std::lround(double(seconds) * SampleRate));
}

/// Adds `source` from frame `at` on, at a gain for each channel. What runs over the end comes in at the start when
/// `wrap` is set, so that a loop carries its own tails; otherwise it is dropped.
void MixInto(Samples& target, const Samples& source, size_t at, Vec2 gain, bool wrap);
/// The gains of the two channels for a place from -1 (left) to 1 (right).
Vec2 PanGains(float pan);
/// Played `rate` times as fast, and so that much higher.
Samples Resampled(const Samples& source, float rate);

float Peak(const Samples& samples);
/// In decibels below full scale: the power of the loudest fifth of a second, with the deep bass counting less.
float Loudness(const Samples& samples);

} // namespace Flint

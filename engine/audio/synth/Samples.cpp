/*
 * Mixes, pans, resamples and measures stereo sound held as plain vectors of frames. No function
 * keeps state between calls. MixInto changes its target in place, PanGains gives the pair of gains
 * that it can take, Resampled builds a new vector, and Peak and Loudness only read.
 */
#include "engine/audio/synth/Samples.h"

namespace Flint {

void MixInto(Samples& target, const Samples& source, size_t at, Vec2 gain, bool wrap) {
    if (target.empty()) return;
    for (const Vec2& frame : source) {
        if (at >= target.size()) {
            if (!wrap) return;
            at %= target.size();
        }
        target[at].x += frame.x * gain.x;
        target[at++].y += frame.y * gain.y;
    }
}

Vec2 PanGains(float pan) {
    // The squares of the two gains add up to 2, so the power stays even across the pan: 0 gives 1
    // and 1, while 1 gives 0 and about 1.41.
    return {std::sqrt(1 - std::clamp(pan, -1.f, 1.f)), std::sqrt(1 + std::clamp(pan, -1.f, 1.f))};
}

Samples Resampled(const Samples& source, float rate) {
    Samples result;
    // The bound keeps source[before + 1] inside the source.
    for (double at = 0; at + 1 < double(source.size()); at += rate) {
        const auto before = size_t(at);
        result.push_back(glm::mix(source[before], source[before + 1], float(at - double(before))));
    }
    return result;
}

float Peak(const Samples& samples) {
    float peak = 0;
    for (const Vec2& frame : samples)
        peak = std::max({peak, std::abs(frame.x), std::abs(frame.y)});
    return peak;
}

float Loudness(const Samples& samples) {
    constexpr float BassCorner = 90;
    constexpr float Follow = 2 * Pi * BassCorner / SampleRate;
    constexpr double Silence = 1e-12;
    const size_t window = FramesIn(0.2f);

    std::vector<double> energy{0};
    double loudest = Silence;
    Vec2 bass;
    for (const Vec2& frame : samples) {
        bass += (frame - bass) * Follow;
        energy.push_back(energy.back() + glm::dot(frame - bass, frame - bass) / 2);
        // The running sum makes the last 8820 frames one subtraction; while there are fewer, it
        // takes all so far.
        loudest = std::max(loudest, energy.back() - energy[energy.size() - std::min(energy.size(), window + 1)]);
    }
    return float(10 * std::log10(loudest / double(window)));
}

} // namespace Flint

#pragma once

#include "combat/timed_actions/VorGunfuAction.h"

namespace Vorlane {

/// Where and when the rings of the duel's two rhythm steps come.
struct VorGunfuAction::RhythmTouch {
    /// Viewport positions on the rival's half, from the bottom up.
    static inline const std::vector<Flint::Vec2> Points = {
        {0.69f, 0.24f}, {0.83f, 0.27f}, {0.60f, 0.34f}, {0.73f, 0.44f}, {0.90f, 0.44f},
        {0.64f, 0.56f}, {0.74f, 0.67f}, {0.85f, 0.61f}, {0.63f, 0.78f}, {0.86f, 0.80f}};

    /// The delay of each ring: long and short beats in any order, the first at once. A lone ring waits `totalTime`.
    static std::vector<float> MakeRhythm(int count, float totalTime);
};

} // namespace Vorlane

#pragma once

namespace Vorlane {

/// Where analytics would be reported: the start of the game and the end of the first lessons. Nothing is, and nothing
/// is kept.
struct VorEventTracking {
    static constexpr bool NotEnabled = true;

    static void TrackLaunch();
    static void TrackTutorialCompleted();
};

} // namespace Vorlane

#pragma once

#include <string_view>

namespace Vorlane {

/// The two switches with which bullet time changes all sound.
struct VorSound {
    static constexpr std::string_view DefaultSnapshot = "_Default";
    static constexpr std::string_view BulletTimeSnapshot = "BulletTime_SlowDirecting";

    /// While it is on, effects play their bullet-time groups.
    static inline bool UseBulletSound = false;

    /// An unknown name changes nothing.
    static void ChangeMixerSnapshot(std::string_view snapshotName, float fadeTime);
};

} // namespace Vorlane

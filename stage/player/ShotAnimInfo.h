#pragma once

#include "engine/core/Math.h"

#include <string>

namespace Vorlane {

enum class ShotAnimType { Invalid, Normal, DoubleHand, SkillShot };

/// One shot as the player's body performs it: enough to play it now, or again in a replay.
struct ShotAnimInfo {
    ShotAnimType Type = ShotAnimType::Invalid;
    Flint::Vec3 TargetPos;
    /// A clip, or a group of variants.
    std::string AnimName;
    /// The body's heading.
    float FaceRot = 0;
};

} // namespace Vorlane

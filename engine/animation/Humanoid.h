#pragma once

#include "engine/animation/Pose.h"

#include <array>
#include <string_view>

namespace Flint {

/// The measures of one humanoid skeleton, and the two-bone reach that bends its limbs to a pose. Poses are blended
/// before they are solved, so planted feet stay planted and guns stay level however slowly a clip runs.
class Humanoid {
public:
    /// A limb's bones stand together; the left ones follow the right ones.
    enum Bone { Pelvis, Chest, Neck, Head, UpperArm, Forearm, Hand, Thigh, Shin, Foot, Skirt };
    static constexpr int BonesPerSide = Skirt - UpperArm + 1;
    static constexpr int BoneCount = UpperArm + 2 * BonesPerSide;
    static constexpr std::array<std::string_view, BoneCount> BoneNames{
        "Pelvis",     "Chest",     "Neck",   "Head", //
        "UpperArm_R", "Forearm_R", "Hand_R", "Thigh_R", "Shin_R", "Foot_R", "Skirt_R",
        "UpperArm_L", "Forearm_L", "Hand_L", "Thigh_L", "Shin_L", "Foot_L", "Skirt_L"};

    /// Each against its parent.
    struct Solution {
        Vec3 hips;
        std::array<Quat, BoneCount> rotations;
    };

    /// `offsets` are the bones' local positions.
    explicit Humanoid(const std::array<Vec3, BoneCount>& offsets) : mOffsets(offsets) {}

    /// The pose `amount` of the way between two; beyond 1 it overshoots.
    Solution Solve(const Pose& from, const Pose& to, float amount) const;

private:
    class Solver;

    std::array<Vec3, BoneCount> mOffsets;
};

} // namespace Flint

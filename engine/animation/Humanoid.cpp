#include "engine/animation/Humanoid.h"

#include <algorithm>

namespace Flint {
namespace {

constexpr float AnkleHeight = 0.1f;
constexpr float AnkleToToe = 0.17f;
/// The neck takes this share of the turn between chest and head.
constexpr float NeckShare = 0.25f;

struct Frame {
    Vec3 position;
    Quat rotation;

    Vec3 Point(Vec3 local) const { return position + rotation * local; }
};

struct Limb {
    Vec3 joint;
    Vec3 end;
    Quat upper;
    Quat lower;
};

/// The rotation whose +y runs along a bone and whose +z is nearest to `front`.
Quat Along(Vec3 direction, Vec3 front) {
    const Vec3 y = Normalized(direction, Axis::Up);
    return LookRotation(glm::cross(glm::cross(y, front), y), y);
}

/// Bends two bones from `root` towards `target`, with the joint on the side of `pole`. `front` is 1 when the joint
/// is at the limb's front, like a knee, and -1 for an elbow.
Limb Reach(Vec3 root, Vec3 target, float upper, float lower, Vec3 pole, float front) {
    constexpr float Slack = 0.002f, Closest = 0.05f;
    const Vec3 along = Normalized(target - root, -Axis::Up);
    const float distance = std::min(std::max(glm::distance(root, target), Closest), upper + lower - Slack);
    const float run = (upper * upper - lower * lower + distance * distance) / (2 * distance);
    const float rise = std::sqrt(std::max(0.f, upper * upper - run * run));
    const Vec3 out = Normalized(pole - along * glm::dot(pole, along), Axis::Forward);

    const Vec3 joint = root + along * run + out * rise, end = root + along * distance;
    return {joint, end, Along(joint - root, out * front), Along(end - joint, out * front)};
}

} // namespace

/// Solves one blend of two poses, in the figure's space, from the hips outwards.
class Humanoid::Solver {
public:
    Solver(const Humanoid& body, const Pose& from, const Pose& to, float amount)
        : mOffsets(body.mOffsets), mFrom(from), mTo(to), mAmount(amount) {}

    Solution Solve() {
        SolveSpine();
        for (const Pose::Side side : {Pose::Right, Pose::Left}) {
            SolveArm(side);
            SolveLeg(side);
        }
        mSolution.hips = mPelvis.position;
        mSolution.rotations[Pelvis] = Euler(Blend(mFrom.tumble, mTo.tumble)) * mPelvis.rotation;
        return mSolution;
    }

private:
    static int Of(Bone bone, Pose::Side side) { return int(bone) + int(side) * BonesPerSide; }

    template <class T>
    T Blend(T from, T to) const {
        return from + (to - from) * mAmount;
    }

    float Length(Bone child, Pose::Side side) const { return glm::length(mOffsets[Of(child, side)]); }
    void Turn(int bone, Quat parent, Quat own) { mSolution.rotations[bone] = glm::inverse(parent) * own; }

    void SolveSpine() {
        mPelvis = {Blend(mFrom.hips, mTo.hips), Euler(Blend(mFrom.pelvis, mTo.pelvis))};
        mChest = {mPelvis.Point(mOffsets[Chest]), mPelvis.rotation * Euler(Blend(mFrom.chest, mTo.chest))};
        const Quat head = Euler(Blend(mFrom.head, mTo.head));
        const Frame neck{mChest.Point(mOffsets[Neck]), Slerp(mChest.rotation, head, NeckShare)};
        mHead = {neck.Point(mOffsets[Head]), head};
        Turn(Chest, mPelvis.rotation, mChest.rotation);
        Turn(Neck, mChest.rotation, neck.rotation);
        Turn(Head, neck.rotation, head);
    }

    Vec3 HandTarget(const Pose::Arm& arm, Vec3 shoulder) const {
        switch (arm.anchor) {
        case Pose::Anchor::Shoulder: return shoulder + arm.hand;
        case Pose::Anchor::Head: return mHead.Point(arm.hand);
        case Pose::Anchor::RightHand: return mRightHand.Point(arm.hand);
        case Pose::Anchor::Figure: break;
        }
        return arm.hand;
    }

    void SolveArm(Pose::Side side) {
        const Pose::Arm &from = mFrom.arms[side], &to = mTo.arms[side];
        const Vec3 shoulder = mChest.Point(mOffsets[Of(UpperArm, side)]);
        const Limb arm = Reach(shoulder, Blend(HandTarget(from, shoulder), HandTarget(to, shoulder)),
                               Length(Forearm, side), Length(Hand, side), Blend(from.elbow, to.elbow), -1);
        const auto grip = [&](const Pose::Arm& key) {
            return LookRotation(key.point == Vec3() ? arm.end - arm.joint : key.point, key.up);
        };
        const Quat hand = Slerp(grip(from), grip(to), mAmount);
        if (side == Pose::Right) mRightHand = {arm.end, hand};
        Turn(Of(UpperArm, side), mChest.rotation, arm.upper);
        Turn(Of(Forearm, side), arm.upper, arm.lower);
        Turn(Of(Hand, side), arm.lower, hand);
    }

    void SolveLeg(Pose::Side side) {
        constexpr float KneeFollowsPitch = 0.6f;
        const Pose::Leg &from = mFrom.legs[side], &to = mTo.legs[side];
        const Vec2 ground = Blend(from.foot, to.foot);
        const float yaw = Blend(from.yaw, to.yaw), pitch = Blend(from.pitch, to.pitch);
        const float onToes = std::sin(glm::radians(std::clamp(pitch, 0.f, 90.f))) * AnkleToToe;
        const Vec3 ankle{ground.x, AnkleHeight + Blend(from.lift, to.lift) + onToes, ground.y};
        const Vec3 knee = Euler(pitch * KneeFollowsPitch, yaw, 0) * Vec3(side == Pose::Right ? 0.05f : -0.05f, 0.3f, 1);

        const Vec3 hip = mPelvis.Point(mOffsets[Of(Thigh, side)]);
        const Limb leg = Reach(hip, ankle, Length(Shin, side), Length(Foot, side), knee, 1);
        Turn(Of(Thigh, side), mPelvis.rotation, leg.upper);
        Turn(Of(Shin, side), leg.upper, leg.lower);
        Turn(Of(Foot, side), leg.lower, Euler(pitch, yaw, 0));
        SwingSkirt(side, glm::mix(leg.joint, leg.end, 0.35f) - hip);
    }

    /// A coat tail lies along its leg as the leg swings to and fro, but a leg spread out to the side slips out from
    /// under it, so that the tail falls rather than sticks out. The wind lifts it only away from the legs, never
    /// through them.
    void SwingSkirt(Pose::Side side, Vec3 leg) {
        constexpr float FollowsSideways = 0.45f;
        const Quat toPelvis = glm::inverse(mPelvis.rotation);
        Vec3 wind = toPelvis * Blend(mFrom.wind, mTo.wind);
        wind.x = side == Pose::Right ? std::max(wind.x, 0.f) : std::min(wind.x, 0.f);
        wind.z = std::min(wind.z, 0.f);
        Vec3 along = toPelvis * Normalized(leg);
        along.x *= FollowsSideways;
        mSolution.rotations[Of(Skirt, side)] = FromToRotation(-Axis::Up, Normalized(along) + wind);
    }

    const std::array<Vec3, BoneCount>& mOffsets;
    const Pose& mFrom;
    const Pose& mTo;
    float mAmount;
    Frame mPelvis, mChest, mHead, mRightHand;
    Solution mSolution;
};

Humanoid::Solution Humanoid::Solve(const Pose& from, const Pose& to, float amount) const {
    return Solver(*this, from, to, amount).Solve();
}

} // namespace Flint

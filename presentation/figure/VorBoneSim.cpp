/*
 * Simulates a point for each bone and turns every bone but the last towards the point after it.
 * OnCreate records the rest pose relative to the parent of BaseBone, and OnLateUpdate moves the
 * points before it turns any bone. Speed is not stored; it is the gap between Pos and PrevPos.
 */
#include "presentation/figure/VorBoneSim.h"

#include "engine/scene/BehaviourType.h"

namespace Vorlane {

using namespace Flint;

FLINT_REGISTER(VorBoneSim);

namespace {

constexpr float SoftestSpring = 10, StiffestSpring = 500;
constexpr float StrongestDrag = 10;
/// A point this far from its rest was left behind by a jump, and is put back.
constexpr float SnapDistance = 1;

} // namespace

void VorBoneSim::OnCreate() {
    if (!BaseBone || !BaseBone->Parent()) return SetEnabled(false);
    mPivotBone = BaseBone->Parent();
    for (Record(BaseBone); mBones.back().Tm->ChildCount() > 0;)
        Record(mBones.back().Tm->ChildAt(0));
    if (LastNubOffset == Vec3()) return;

    const Ref<SceneObject> nub = SceneObject::Create("Nub", mBones.back().Tm);
    nub->SetLocalPosition(LastNubOffset);
    Record(nub);
}

// Needs mPivotBone; equal Pos and PrevPos start the point without speed.
void VorBoneSim::Record(const Ref<SceneObject>& bone) {
    const Vec3 position = bone->Position();
    mBones.push_back({bone, mPivotBone->InverseTransformPoint(position), bone->LocalRotation(), position, position});
}

void VorBoneSim::OnLateUpdate() {
    if (!BaseBone || mBones.empty()) return SetEnabled(false);
    // The base's own point is never pulled, and the first bone after it gets the full Damping.
    for (size_t i = 1; i < mBones.size(); ++i)
        Pull(mBones[i], Damping - DampingFalloff * float(i - 1), Time::Delta() * mTimeRate);
    // From the base down, because each turn moves the space in which the next bone is measured.
    for (size_t i = 0; i + 1 < mBones.size(); ++i)
        Aim(mBones[i], mBones[i + 1]);
}

void VorBoneSim::Pull(Bone& bone, float damping, float seconds) const {
    const Vec3 rest = mPivotBone->TransformPoint(bone.PivotOffset);
    if (glm::distance(rest, bone.Pos) >= SnapDistance) {
        bone.Pos = bone.PrevPos = rest;
        return;
    }
    // A Stiffness of 0.2 gives 10 + 0.2 * 490 = 108; a step of 0.02 seconds then closes about 4%
    // of the gap.
    const float spring = glm::mix(SoftestSpring, StiffestSpring, Stiffness);
    const float keep = 1 - std::clamp(StrongestDrag * std::clamp(damping, 0.f, 1.f) * seconds, 0.f, 1.f);
    const Vec3 step = (bone.Pos - bone.PrevPos) * keep + (rest - bone.Pos) * (spring * seconds * seconds);
    bone.PrevPos = bone.Pos;
    bone.Pos += step;
}

void VorBoneSim::Aim(const Bone& bone, const Bone& next) const {
    const Vec3 rest = bone.Tm->InverseTransformPoint(mPivotBone->TransformPoint(next.PivotOffset));
    const Vec3 simulated = bone.Tm->InverseTransformPoint(next.Pos);
    const Vec3 axis = Normalized(glm::cross(rest, simulated));
    // Aligned points give no axis to turn about, so the bone returns to OrgQuat.
    const Quat turn = axis == Vec3() ? Quat() : AngleAxis(std::min(AngleBetween(rest, simulated), AngleLimit), axis);
    bone.Tm->SetLocalRotation(bone.OrgQuat * turn);
}

} // namespace Vorlane

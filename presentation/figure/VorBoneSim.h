#pragma once

#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Lets a chain of bones (hair, an ear, a coat tail) lag behind the body on springs. After each frame's animation it
/// pulls a point for each bone towards its rest position and turns the bones to those points. The chain runs from
/// BaseBone through each first child, as they are when the behaviour is created.
class VorBoneSim : public Flint::Behaviour {
public:
    /// The most that a bone turns from its rest, in degrees.
    static constexpr float AngleLimit = 50;

    Flint::Ref<Flint::SceneObject> BaseBone;
    /// Unless zero, an end point below the last bone, so that it turns as well.
    Flint::Vec3 LastNubOffset;
    /// These run from 0 to 1. The falloff is taken off the damping for each bone down the chain.
    float Stiffness = 0.2f;
    float Damping = 0;
    float DampingFalloff = 0;

    void SetTimeRate(float f) { mTimeRate = f; }

private:
    struct Bone {
        Flint::Ref<Flint::SceneObject> Tm;
        /// Its rest position, in the space of the chain's parent.
        Flint::Vec3 PivotOffset;
        Flint::Quat OrgQuat;
        Flint::Vec3 Pos;
        Flint::Vec3 PrevPos;
    };

    void OnCreate() override;
    void OnLateUpdate() override;

    void Record(const Flint::Ref<Flint::SceneObject>& bone);
    void Pull(Bone& bone, float damping, float seconds) const;
    void Aim(const Bone& bone, const Bone& next) const;

    Flint::Ref<Flint::SceneObject> mPivotBone;
    std::vector<Bone> mBones;
    float mTimeRate = 1;

    FLINT_BEHAVIOUR(VorBoneSim, Flint::Behaviour, BaseBone, LastNubOffset, Stiffness, Damping, DampingFalloff)
};

} // namespace Vorlane

#pragma once

#include "engine/render/MeshRenderer.h"
#include "foundation/engine/KRRMesh.h"
#include "foundation/engine/KSphereBounds.h"
#include "presentation/figure/Ribbon.h"

#include <array>

namespace Vorlane {

/// A hero's scarf: a chain of points that hangs from a bone, swings, rests on the ground and slides round the spheres
/// of the KSphereBounds on its own object. It steps after the frame's animation and rebuilds the ribbon of the
/// MeshRenderer beside it. The player switches it on, which lays it out afresh, and passes his time rate to it. It
/// falls along its own down with a pull in proportion to its size, so that it hangs alike on a hero whom a screen
/// shows larger and leaning towards its camera.
class VorMuffler : public Flint::Behaviour {
public:
    static constexpr int MufflerLength = 30;
    static constexpr float SimulationStep = 0.02f;
    /// The most that the chain bends at one point, in degrees.
    static constexpr float ConeAngle = 40;

    /// Its +z runs across the ribbon; the scarf trails to the side of that.
    Flint::Ref<Flint::SceneObject> BaseBone;
    Flint::Vec3 Offset;
    float Length = 1.3f;
    float Width = 0.1f;
    float Damping = 0.5f;
    float Gravity = 2;
    /// Shown with the scarf, and shown without it.
    Flint::Ref<Flint::SceneObject> NeckPart;
    Flint::Ref<Flint::SceneObject> HidePart;

    void SetEnable(bool value);
    void SetShakeAmount(float shake) { mShakeTarget = shake; }
    void SetTimeRate(float timeRate) { mTimeRate = timeRate; }
    std::vector<Flint::Vec3> GetPositions() const { return {mPos.begin(), mPos.end()}; }
    /// Told of each turn on the spot, like the trails; the chain follows by itself.
    void Interpolate([[maybe_unused]] float currRot, [[maybe_unused]] float destRot) {}

    void Simulate(float dt);

private:
    using Chain = std::array<Flint::Vec3, MufflerLength>;
    static constexpr int Columns = 3;

    struct Collision {
        Flint::Vec3 Center;
        float Radius = 0;
    };

    void OnCreate() override;
    void OnLateUpdate() override;

    /// Lays the chain out level from the knot and lets it settle.
    void LayOut();
    void UpdateFrame();
    void UpdateCollisions();
    void Integrate();
    void Constrain();
    bool PushOut(Flint::Vec3& point) const;
    void UpdateSide(int k, Flint::Vec3 bend);
    void RebuildMesh();

    Flint::Ref<Flint::MeshRenderer> mFilter;
    KestLib::Engine::KRRMesh mMesh{Ribbon::RingSize, MufflerLength* Columns};
    Flint::Ref<KestLib::Engine::KSphereBounds> mCollision;
    std::vector<Collision> mCollisionCache;

    Chain mPos;
    Chain mOld;
    /// From each point to the ribbon's edge.
    Chain mSide;

    Flint::Vec3 mPivot;
    Flint::Vec3 mRight;
    /// The way the chain leaves the neck; level.
    Flint::Vec3 mForward = -Flint::Axis::Forward;
    float mGround = 0;
    float mScale = 1;

    float mShake = 0;
    float mShakeTarget = 0;
    Flint::Vec3 mShakeForce;
    float mTimeRate = 1;
    std::optional<bool> mShown;

    FLINT_BEHAVIOUR(VorMuffler, Flint::Behaviour, BaseBone, Offset, Length, Width, Damping, Gravity, NeckPart, HidePart)
};

} // namespace Vorlane

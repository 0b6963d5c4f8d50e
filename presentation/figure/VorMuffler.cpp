#include "presentation/figure/VorMuffler.h"

#include "engine/scene/BehaviourType.h"
#include "foundation/KMath.h"

namespace Vorlane {

using namespace Flint;

FLINT_REGISTER(VorMuffler);

namespace {

constexpr float SettleTime = 0.5f;
constexpr float ShakeRampPerSecond = 3;
/// Radians a second.
constexpr float SidewaysShakeRate = 13, BackwardShakeRate = 7;
/// The sine of the bend from which the ribbon turns to lie flat in it.
constexpr float SharpBend = 0.5f;
constexpr float SideSmoothing = 0.2f;
/// How far the edges are folded back from the spine, in widths.
constexpr float EdgeFold = 1.f / 8;

/// The scarf glows, so that it stays red on its shaded side.
const Vec4 GlowAndRim{0.7f, 0, 0, 0};

const float ConeCos = std::cos(glm::radians(VorMuffler::ConeAngle));
const float ConeSin = std::sin(glm::radians(VorMuffler::ConeAngle));

} // namespace

void VorMuffler::SetEnable(bool value) {
    if (std::exchange(mShown, value) == value) return;
    Object().SetActive(value);
    if (NeckPart) NeckPart->SetActive(value);
    if (HidePart) HidePart->SetActive(!value);
    // Where it hung when it was made or hidden, its hero may no longer stand, nor at that size.
    if (value) LayOut();
}

void VorMuffler::LayOut() {
    UpdateFrame();
    for (int i = 0; i < MufflerLength; ++i)
        mPos[i] = mPivot + mForward * (float(i) * Length / MufflerLength * mScale);
    mOld = mPos;
    Simulate(SettleTime);
}

void VorMuffler::OnCreate() {
    mCollision = Object().Get<KestLib::Engine::KSphereBounds>();
    mFilter = Object().Get<MeshRenderer>();
    mFilter->WorldSpace = true;
    LayOut();

    for (int i = 0; i < Ribbon::RingSize; ++i) {
        MeshData& mesh = mMesh.Get()->Edit();
        Ribbon::LayOut(mesh, Columns, MufflerLength, 0, 1);
        mesh.Normals.resize(mesh.Positions.size());
        mesh.Extras.assign(mesh.Positions.size(), GlowAndRim);
    }
}

void VorMuffler::OnLateUpdate() {
    Simulate(Time::Delta());
    RebuildMesh();
}

void VorMuffler::UpdateFrame() {
    mScale = Object().WorldScale().x;
    mPivot = BaseBone->TransformPoint(Offset);
    mRight = BaseBone->Forward();
    // A bone that points straight up has no level side; the last one serves until it tilts again.
    mForward = Normalized(glm::cross(mRight, Axis::Up), mForward);
}

void VorMuffler::UpdateCollisions() {
    mCollisionCache.clear();
    if (!mCollision) return;
    for (const auto& sphere : mCollision->Spheres)
        mCollisionCache.push_back({sphere.WorldCenter(), mScale * sphere.Radius});
}

void VorMuffler::Simulate(float dt) {
    UpdateFrame();
    UpdateCollisions();
    mGround = Object().Position().y;
    mPos[0] = mPivot;

    const float now = Time::Now();
    mShake = KestLib::KMath::MoveTowards(mShake, mShakeTarget, ShakeRampPerSecond * dt);
    mShakeForce =
        (mRight * std::sin(SidewaysShakeRate * now) + mForward * ((std::sin(BackwardShakeRate * now) + 1) / 2)) *
        mShake;

    for (int steps = std::max(1, int(dt / SimulationStep)); steps > 0; --steps) {
        Integrate();
        Constrain();
    }
}

void VorMuffler::Integrate() {
    // Slow motion weakens only the fall; the swing and the shake keep their pace. It falls along the hero's own down,
    // which screens tilt towards their camera, and the pull grows with him, so that a hero drawn larger and leaning
    // in a screen wears his scarf as he does in a stage.
    const Vec3 force = (-Object().Up() * (Gravity * mTimeRate) + mShakeForce) * mScale;
    for (int k = 1; k < MufflerLength; ++k) {
        const Vec3 velocity = mPos[k] - mOld[k];
        mOld[k] = mPos[k];
        mPos[k] += velocity * Damping + force * SimulationStep;
    }
}

void VorMuffler::Constrain() {
    const float segment = Length / MufflerLength * mScale;
    mSide[0] = mRight * (mScale * Width / 2);
    Vec3 previous = mForward;
    for (int k = 1; k < MufflerLength; ++k) {
        Vec3 direction = Normalized(mPos[k] - mPos[k - 1], previous);
        const float length = std::min(glm::distance(mPos[k], mPos[k - 1]), segment);
        mPos[k] = mPos[k - 1] + direction * length;

        if (PushOut(mPos[k])) {
            mOld[k] = mPos[k];
        } else if (glm::dot(previous, direction) < ConeCos) {
            // A segment folded straight back lies in no one plane with the last; any side will do.
            const Vec3 anySide = LookRotation(previous) * Axis::Up;
            const Vec3 outward = Normalized(glm::cross(glm::cross(previous, direction), previous), anySide);
            direction = previous * ConeCos + outward * ConeSin;
            mPos[k] = mPos[k - 1] + direction * length;
        }
        UpdateSide(k, glm::cross(previous, direction));
        previous = direction;
    }
}

bool VorMuffler::PushOut(Vec3& point) const {
    bool collided = point.y < mGround;
    point.y = std::max(point.y, mGround);
    for (const auto& [center, radius] : mCollisionCache) {
        if (glm::distance(point, center) >= radius) continue;
        point = center + Normalized(point - center, mForward) * radius;
        collided = true;
    }
    return collided;
}

void VorMuffler::UpdateSide(int k, Vec3 bend) {
    const float sharpness = glm::length(bend);
    if (sharpness <= SharpBend) return;
    mSide[k] = (glm::dot(bend, mSide[k - 1]) < 0 ? -bend : bend) * (Width / 2 * mScale / sharpness);
}

void VorMuffler::RebuildMesh() {
    for (int k = 1; k < MufflerLength; ++k)
        mSide[k] = glm::mix(mSide[k], mSide[k - 1], SideSmoothing);

    mFilter->SharedMesh = mMesh.Get();
    MeshData& mesh = mFilter->SharedMesh->Edit();
    const Vec3 fold = -mForward * (Width * mScale * EdgeFold);
    for (int k = 0; k < MufflerLength; ++k) {
        const int row = k * Columns;
        const Vec3& side = mSide[k];
        mesh.Positions[row] = mPos[k] + fold - side;
        mesh.Positions[row + 1] = mPos[k];
        mesh.Positions[row + 2] = mPos[k] + fold + side;
        const Vec3 along = mPos[std::min(k + 1, MufflerLength - 1)] - mPos[std::max(k - 1, 0)];
        std::fill_n(mesh.Normals.begin() + row, Columns, Normalized(glm::cross(mSide[k], along), Axis::Up));
    }
}

} // namespace Vorlane

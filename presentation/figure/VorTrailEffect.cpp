/*
 * Draws a ribbon through the recent places of a row of points. Each late update takes a snapshot
 * of the points, shortens the trail's length, drops the snapshots beyond it and spreads the mesh's
 * rows evenly over what is left. The snapshots run from newest to oldest, and OnEnable lays down
 * the first, which the later steps rely on.
 */
#include "presentation/figure/VorTrailEffect.h"

#include "engine/scene/BehaviourType.h"
#include "foundation/KMath.h"
#include "foundation/KOptional.h"

namespace Vorlane {

using namespace Flint;

FLINT_REGISTER(VorTrailEffect);

namespace {

constexpr float LeastMove = 0.01f;
constexpr float LeastShrinkSpeed = 1;
/// A shorter trail fades.
constexpr float SolidLength = 0.2f;
constexpr size_t SpareControls = 2;

} // namespace

void VorTrailEffect::Interpolate(float currRot, float destRot) {
    // The raw difference decides whether there is a sweep; DeltaAngle then gives the short way
    // from the new heading back to the old.
    if (std::abs(currRot - destRot) >= InterpolateAngle) mPendingTurn = KestLib::KMath::DeltaAngle(currRot, destRot);
}

void VorTrailEffect::OnCreate() {
    mSeg = Muffler ? VorMuffler::MufflerLength : int(Sources.size());
    if (mSeg < 2 || TrailCount < 2) throw std::invalid_argument("a trail needs two sources and two rows");
    mFilter = Object().Get<MeshRenderer>();
    // The points are world positions, so the object's own transform must not move them again.
    mFilter->WorldSpace = true;
    mMesh.emplace(Ribbon::RingSize, mSeg * TrailCount);
    for (int i = 0; i < Ribbon::RingSize; ++i)
        Ribbon::LayOut(mMesh->Get()->Edit(), mSeg, TrailCount, 1, 0);
}

void VorTrailEffect::OnEnable() {
    mControls = {{CurrentPoints()}};
    mTotalDist = 0;
}

void VorTrailEffect::OnDisable() {
    if (mFilter) mFilter->SharedMesh = nullptr;
}

void VorTrailEffect::OnLateUpdate() {
    // The turn goes in before the present points, because its snapshots are older than they are.
    // The exchange makes sure that it is swept once.
    if (const auto turn = std::exchange(mPendingTurn, std::nullopt)) AddTurn(*turn);
    AddControl(CurrentPoints());
    Shorten();
    DropOldControls();
    RebuildMesh();
}

std::vector<Vec3> VorTrailEffect::CurrentPoints() const {
    if (Muffler) return Muffler->GetPositions();
    std::vector<Vec3> points(Sources.size());
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = Sources[i]->TransformPoint(i < SourceOffsets.size() ? SourceOffsets[i] : Vec3());
    return points;
}

void VorTrailEffect::AddControl(std::vector<Vec3> points) {
    float moved = 0;
    for (size_t i = 0; i < points.size(); ++i)
        moved = std::max(moved, glm::distance(points[i], mControls.front().Points[i]));
    // A small move is not recorded, but it is not lost either: the next frame measures from the
    // same front snapshot until the sum passes LeastMove. So a recorded distance is never zero,
    // except that of the first snapshot.
    if (moved <= LeastMove) return;
    mControls.push_front({std::move(points), moved});
    mTotalDist += moved;
}

void VorTrailEffect::AddTurn(float degreesBack) {
    const Vec3 centre = Object().Position();
    // Counts down so that the oldest heading goes in first: 35 degrees back gives snapshots at 30,
    // 20 and 10.
    for (int k = int(std::abs(degreesBack) / InterpolateAngle); k >= 1; --k) {
        const Quat back = AngleAxis(std::copysign(InterpolateAngle * float(k), degreesBack), Axis::Up);
        std::vector<Vec3> points = CurrentPoints();
        for (Vec3& point : points)
            point = centre + back * (point - centre);
        AddControl(std::move(points));
    }
}

void VorTrailEffect::Shorten() {
    // The speed follows the length, with a floor that lets the trail reach zero. At length 2,
    // FollowSpeed 10 and a frame of 0.02 s it loses 0.4; below 0.1 the floor takes over.
    const float shrink = std::max(mTotalDist * FollowSpeed, LeastShrinkSpeed) * Time::Delta() * mTimeRate;
    mTotalDist = std::min(std::max(mTotalDist - shrink, 0.f), MaxDist);
}

void VorTrailEffect::DropOldControls() {
    float covered = 0;
    for (size_t i = 0; i < mControls.size(); ++i) {
        covered += mControls[i].MaxDist;
        // Snapshot i starts the stretch in which the trail ends, and the next one closes it, so
        // both must stay. With distances of 0.5 and a length of 0.7, i is 1 and four snapshots are
        // kept.
        if (mTotalDist < covered) return mControls.resize(std::min(mControls.size(), i + 1 + SpareControls));
    }
}

void VorTrailEffect::RebuildMesh() {
    if (mControls.size() < 2 || mTotalDist < LeastMove) {
        mFilter->SharedMesh = nullptr;
        return;
    }
    std::span<Vec3> vertices;
    mFilter->SharedMesh = KestLib::Unwrap(mMesh).Get(vertices);

    // The rows walk from newest to oldest; `along` is the distance past snapshot `newer`, not past
    // the trail's head.
    size_t newer = 0;
    float along = 0;
    for (int row = 0; row < TrailCount; ++row) {
        const Control &from = mControls[newer], &to = mControls[newer + 1];
        // No division by zero: `from` always has an older snapshot behind it, so it is not the
        // first one with its distance of 0.
        const float t = std::min(along / from.MaxDist, 1.f);
        for (int j = 0; j < mSeg; ++j)
            vertices[row * mSeg + j] = glm::mix(from.Points[j], to.Points[j], t);

        // A backward time rate makes the trail longer than its history; the rest of the rows then lie on its end.
        along += mTotalDist / float(TrailCount);
        while (newer + 2 < mControls.size() && mControls[newer].MaxDist < along)
            along -= mControls[newer++].MaxDist;
    }
    const float solidity = std::min(mTotalDist / SolidLength, 1.f);
    // Squared, so a trail of 0.1 has an alpha of 0.25.
    mFilter->OwnMaterial().SetFloat(Property::Alpha, solidity * solidity);
}

} // namespace Vorlane

#pragma once

#include "presentation/figure/VorMuffler.h"

#include <deque>

namespace Vorlane {

/// A ribbon behind some moving points of a figure, such as a blade's edge. It grows with their motion, then shrinks and
/// fades. It records the points after each frame's animation and rebuilds the mesh of the MeshRenderer beside it; each
/// enabling starts afresh.
class VorTrailEffect : public Flint::Behaviour {
public:
    /// The step, in degrees, in which the ribbon sweeps through a turn on the spot.
    static constexpr float InterpolateAngle = 10;

    /// Where the points were at one moment.
    struct Control {
        std::vector<Flint::Vec3> Points;
        /// The farthest that any of them had moved since the snapshot before.
        float MaxDist = 0;
    };

    std::vector<Flint::Ref<Flint::SceneObject>> Sources;
    std::vector<Flint::Vec3> SourceOffsets;
    /// When set, the trail follows its points instead.
    Flint::Ref<VorMuffler> Muffler;
    float FollowSpeed = 10;
    float MaxDist = 2;
    int TrailCount = 30;

    void SetTimeRate(float timeRate) { mTimeRate = timeRate; }
    /// The figure's heading was set in one go.
    void Interpolate(float currRot, float destRot);

    /// Newest first.
    const std::deque<Control>& Controls() const { return mControls; }
    float TotalDist() const { return mTotalDist; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    std::vector<Flint::Vec3> CurrentPoints() const;
    void AddControl(std::vector<Flint::Vec3> points);
    void AddTurn(float degreesBack);
    void Shorten();
    void DropOldControls();
    void RebuildMesh();

    int mSeg = 0;
    Flint::Ref<Flint::MeshRenderer> mFilter;
    std::optional<KestLib::Engine::KRRMesh> mMesh;
    std::deque<Control> mControls;
    float mTotalDist = 0;
    /// From the new heading back to the old one, until the next frame has swept through it.
    std::optional<float> mPendingTurn;
    float mTimeRate = 1;

    FLINT_BEHAVIOUR(VorTrailEffect, Flint::Behaviour, Sources, SourceOffsets, Muffler, FollowSpeed, MaxDist, TrailCount)
};

} // namespace Vorlane

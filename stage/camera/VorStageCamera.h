#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"

namespace Flint {
class Camera;
}

namespace Vorlane {

class VorBulletTimeCamera;
class VorBulletTimePP;

/// The two cameras of the stage, in Vor::Camera for the whole run: the main one, and a second that timed actions open
/// beside it. It also lends the screen to a cut-scene's camera.
class VorStageCamera : public Flint::Behaviour {
public:
    void Init();
    /// One plain picture from the resting view, at once, whatever was under way.
    void Reset();

    /// Opens or closes the split screen over `fade` seconds.
    void ActivateSubCamera(bool activate, float fade);
    /// An empty camera takes the screen back.
    void SetCinemaCamera(const Flint::Ref<Flint::Camera>& camera);

    const Flint::Ref<Flint::Camera>& MainCamera() const { return mMainCamera; }
    const Flint::Ref<Flint::Camera>& SubCamera() const { return mSubCamera; }
    const Flint::Ref<VorBulletTimePP>& PostProcess() const { return mPostProcess; }
    VorBulletTimeCamera& MainBulletCamera() const { return *mMainBulletCamera; }
    VorBulletTimeCamera& SubBulletCamera() const { return *mSubBulletCamera; }

private:
    /// The share of the screen's width that the open sub camera takes.
    static constexpr float mSplitRatio = 0.5f;

    void SetSplit(float share, const Flint::Ref<Flint::SceneObject>& bar);

    Flint::Ref<Flint::Camera> mMainCamera;
    Flint::Ref<Flint::Camera> mSubCamera;
    Flint::Ref<VorBulletTimePP> mPostProcess;
    std::shared_ptr<VorBulletTimeCamera> mMainBulletCamera;
    std::shared_ptr<VorBulletTimeCamera> mSubBulletCamera;
    bool mMainCamActive = true;
    bool mSubCamActive = false;

    FLINT_BEHAVIOUR(VorStageCamera, Flint::Behaviour)
};

} // namespace Vorlane

/*
 * Divides the screen's width between two cameras with one share, from which SetSplit derives both
 * viewports and the place of the splitter bar. Init has to run first, because the other methods
 * use what it finds. Reset and ActivateSubCamera stop running routines before they set a new
 * split, so that an older fade can't overwrite it.
 */
#include "stage/camera/VorStageCamera.h"

#include "combat/bullet_time/VorBulletTimeCamera.h"
#include "combat/bullet_time/VorBulletTimePP.h"
#include "engine/render/Camera.h"
#include "engine/scene/BehaviourType.h"
#include "engine/widgets/Canvas.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "ui/framework/VorUIManager.h"
#include "ui/play/VorHudUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

FLINT_REGISTER(VorStageCamera);

void VorStageCamera::Init() {
    mMainCamera = Object().Find<Camera>("MainCamera");
    mSubCamera = Object().Find<Camera>("SubCamera");
    mMainBulletCamera = std::make_shared<VorBulletTimeCamera>(mMainCamera, Object().Find("CameraGuide1"));
    mSubBulletCamera = std::make_shared<VorBulletTimeCamera>(mSubCamera, Object().Find("CameraGuide2"));
    mPostProcess = Object().Find<VorBulletTimePP>("PostProcess");
    mPostProcess->Init({mMainCamera, mSubCamera});
}

void VorStageCamera::Reset() {
    mMainBulletCamera->Clear();
    mSubBulletCamera->Clear();
    mPostProcess->SetEnable(false);
    StopAllRoutines();
    mSubCamera->Object().SetActive(false);
    SetSplit(0, Vor::UIManager->GetLayer<VorHudUI>()->ShowSplitterBar(false));
}

void VorStageCamera::ActivateSubCamera(bool activate, float fade) {
    // A repeated request must not start the fade again from its beginning.
    if (mSubCamera->Object().ActiveSelf() == activate) return;
    mSubCamera->Object().SetActive(activate);
    const Ref<SceneObject> bar = Vor::UIManager->GetLayer<VorHudUI>()->ShowSplitterBar(activate);

    // An opening that is still under way must not outlast the closing that follows it.
    StopAllRoutines();
    KExtenstion::FloatLerp(this, activate ? 0 : mSplitRatio, activate ? mSplitRatio : 0, fade,
                           [self = Ref(this), bar](float share) { self->SetSplit(share, bar); });
}

void VorStageCamera::SetSplit(float share, const Ref<SceneObject>& bar) {
    // A share of 0.5 gives the main camera the left half and the sub camera the right; at 0 the
    // main camera has the full width.
    mMainCamera->Viewport = {0, 0, 1 - share, 1};
    mSubCamera->Viewport = {1 - share, 0, share, 1};
    // Follows the border between the views, measured from the middle: a share of 0.5 gives an
    // offset of 0, and a share of 0 gives half the canvas width.
    bar->SetLocalPosition({Canvas::Size().x * (0.5f - share), 0, 0});
}

void VorStageCamera::SetCinemaCamera(const Ref<Camera>& camera) {
    if (camera) {
        // Noted before both cameras are switched off below, so that the release brings back a
        // split screen or a single view, whichever was there.
        mMainCamActive = mMainCamera->Object().ActiveSelf();
        mSubCamActive = mSubCamera->Object().ActiveSelf();
        mPostProcess->SetCinemaCamera(*camera);
    }
    mMainCamera->Object().SetActive(!camera && mMainCamActive);
    mSubCamera->Object().SetActive(!camera && mSubCamActive);
}

} // namespace Vorlane

/*
 * Carries a tapped stage from Pick to VorStageStarter, with an ad offer in between if the caller
 * asks for one. Pick stores the stage and the touch position in members, since StartStage may run
 * later as the offer's callback and receives only the ad's id. The rest opens the side screens as
 * layers and keeps the gold label current.
 */
#include "ui/play/StagePickerUI.h"

#include "app/storage/VorLocalData.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/touch/TouchRouter.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "stage/VorStageStarter.h"
#include "ui/VorAchievementUI.h"
#include "ui/VorSettingUI.h"
#include "ui/VorUpgradeUI.h"
#include "ui/framework/VorUIManager.h"
#include "ui/framework/VorUIUtil.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorRankingModeUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

void StagePickerUI::Init() {
    VorUIUtil::AdjustAnchorsToSafeArea(Object());
}

void StagePickerUI::BindSideButtons() {
    ButtonAction("Anchor_Left/Navigation/Back", Bind(this, &StagePickerUI::OnBackButton));
    ButtonAction("Anchor_Left/Upgrade_Button/Background", Bind(this, &StagePickerUI::OnUpgradeButton));
    ButtonAction("Anchor_Right/Setting/Setting_Button/Background", Bind(this, &StagePickerUI::OnSettingButton));
    ButtonAction("Anchor_Right/Setting/Achieve_Button/Background", Bind(this, &StagePickerUI::OnAchieveButton));
}

void StagePickerUI::OnBackButton() {
    // The back button does nothing until the user guide is closed.
    if (!Vor::UserGuide->GuideClosed()) return;
    VorUIBase::OnBackButton();
}

void StagePickerUI::OnAccountUpdated(const VorAccount* /*prevAccount*/) {
    SetLabel(Object(), "Anchor_Left/Gold/Label", KExtenstion::ToCommaString(Vor::Account->TotalGold));
}

void StagePickerUI::Pick(StageId stageId, bool offerAd) {
    // Read now, while the finger is still on the stage; after an ad offer the touch would no
    // longer be there for PlayHitEffect.
    mTouchPos = TouchRouter::Get().TouchPosition();
    // From here IsStarting holds, even while the ad offer is still open.
    mStartingStageId = stageId.Pack();
    if (!offerAd) return StartStage({});
    VorRankingModeUI::AdsShowingOnStage(stageId, Bind(this, &StagePickerUI::StartStage));
}

void StagePickerUI::StartStage(const std::string& videoAdsId) {
    Vor::Assets->StageStart.Play();
    PlayHitEffect();
    // Hero and gun are read from local data at this moment, so a screen must have stored its
    // choice there before the start.
    VorStageStarter::Start({.StageId = mStartingStageId,
                            .ShapeId = Vor::LocalData->RecentShapeId,
                            .GunKey = Vor::LocalData->RecentGunKey,
                            .VideoAdsId = videoAdsId});
}

void StagePickerUI::PlayHitEffect() {
    constexpr float HitSec = 0.5f;
    const Ref<Widget> hit = Object().Find<Widget>("Hit");
    hit->Object().SetActive(true);
    // The effect goes under the finger but keeps the screen's own depth.
    hit->Object().SetPosition({WidgetCamera::Current()->ToWorld(mTouchPos), Object().Position().z});
    // The tint runs from solid red to clear white over half a second; halfway it is {1, 0.5, 0.5,
    // 0.5}.
    KExtenstion::FloatLerp(this, 0, 1, HitSec, [hit](float f) { hit->Tint = {1, f, f, 1 - f}; });
}

void StagePickerUI::OnUpgradeButton() {
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorUpgradeUI>(VorUpgradeUI::LayerName);
}

void StagePickerUI::OnSettingButton() {
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorSettingUI>(VorSettingUI::LayerName);
}

void StagePickerUI::OnAchieveButton() {
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorAchievementUI>(VorAchievementUI::LayerName);
}

} // namespace Vorlane

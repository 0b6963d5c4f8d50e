#pragma once

#include "app/model/StageId.h"
#include "ui/framework/VorUIBase.h"

namespace Vorlane {

/// What the story and rush screens share: the gold, the ways to the upgrade, settings and achievement screens, and the
/// start of the stage that was tapped. Such a screen starts one stage at most, because any start closes it.
class StagePickerUI : public VorUIBase {
public:
    /// One page of stages, in canvas units.
    static constexpr float ViewWidth = 1280;

    /// Drags do not turn the page while it is set.
    bool DisableScroll = false;

    void Init() override;
    void OnBackButton() override;
    void OnAccountUpdated(const VorAccount* prevAccount) override;

protected:
    void BindSideButtons();
    bool IsStarting() const { return mStartingStageId > 0; }
    /// From inside the tap on that stage.
    void Pick(StageId stageId, bool offerAd);

private:
    void StartStage(const std::string& videoAdsId);
    void PlayHitEffect();

    void OnUpgradeButton();
    void OnSettingButton();
    void OnAchieveButton();

    /// Packed.
    int mStartingStageId = 0;
    /// In screen pixels.
    Flint::Vec2 mTouchPos;
};

} // namespace Vorlane

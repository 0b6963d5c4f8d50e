#pragma once

#include "ui/framework/PageSlider.h"
#include "ui/play/StagePickerUI.h"

namespace Vorlane {

/// The story's stages on three pages of eight: those cleared with their grade and best points, the next one under a
/// sight, and the rest locked. The lobby opens it.
class VorStageModeUI : public StagePickerUI {
public:
    static constexpr int ViewCount = 3;
    static constexpr int StagesPerView = 8;

    int GetHighestPanelDepth() const override;

protected:
    void OnStart() override;
    /// A page that was turning when the screen was covered would never arrive.
    void OnEnable() override;

private:
    void FillStageList(int maxCleared);
    void ShowCleared(const ObjectRef& item, int stageId);
    void ShowRecommended(const ObjectRef& item, int stageId);
    void OnStageClick(int stageId);

    void FadePages(float listX);
    void UpdateSight();

    ObjectRef mStageList;
    std::optional<PageSlider> mPages;
    /// The page of the next stage to play.
    int mDefaultView = 0;

    ObjectRef mSightTm;
    Flint::Ref<Flint::Panel> mSightPanel;
    bool mSightVisible = false;
};

} // namespace Vorlane

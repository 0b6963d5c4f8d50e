#pragma once

#include "app/model/VorAccount.h"
#include "app/model/VorGameDataExtention.h"
#include "ui/framework/PageSlider.h"
#include "ui/framework/VorUIBase.h"

namespace Vorlane {

struct S_Achieve;

/// Lists every achievement with its progress, on pages that slide sideways, and hands out the rewards of completed
/// steps. The lobby and the stage pickers open it.
class VorAchievementUI : public VorUIBase {
public:
    using StepRow = Row<VorGameData::AchievementDataT>;
    using Steps = RowList<VorGameData::AchievementDataT>;

    static constexpr std::string_view LayerName = "Achievement";
    static constexpr int ItemPerView = 6;

    /// The first completed step whose reward is still to be taken, or null.
    static StepRow IsRewardable(const Steps& steps, AchievementStepInfo state);

    void Init() override;
    void OnAccountUpdated(const VorAccount* /*prevAccount*/) override { RefreshAchieveItems(); }

protected:
    void OnStart() override;

private:
    void SetupAchievementItems();
    void RefreshAchieveItems();
    void SetAchievementItem(int id, const ObjectRef& item, AchievementStepInfo state);
    static void SetReward(const ObjectRef& item, const VorGameData::AchievementDataT& row);

    static void OnGetRewardButton(const StepRow& row);
    static void OnGetRewardSuccess(const StepRow& row, S_Achieve& reply);
    static void OnGetRewardError(int error);
    static void ShowRewardPopup(const VorGameData::AchievementDataT& row);

    VorGameDataExtention::AchievementIdToSteps mIdToSteps;
    KestLib::KOrderedMap<int, ObjectRef> mAchieveItems;
    Flint::Color mTitleColor;

    ObjectRef mAhievementList;
    std::optional<PageSlider> mPages;
};

} // namespace Vorlane

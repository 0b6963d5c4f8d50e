#pragma once

#include "app/model/Packets.h"
#include "ui/play/StagePickerUI.h"

namespace Vorlane {

class HeroRoster;

/// The day's rush: a few stages that must be cleared in order, by heroes who each have one life for the day. The lobby
/// opens it, and it asks the server for the day's state every time.
class VorRushModeUI : public StagePickerUI {
public:
    /// The day's state from whichever reply last carried one; null before the first.
    static inline std::shared_ptr<RushInfo> LastRushInfo;

    VorRushModeUI();
    ~VorRushModeUI() override;

    /// For the guide: shows or hides the marker on the stage to play. Showing it ends the guide's hold on it.
    void ShowStageSelection(bool sel);

    void OnAccountUpdated(const VorAccount* prevAccount) override;
    void LocalizeDynamic() override;

protected:
    void OnStart() override;
    void OnEnable() override { StartRoutine(WatchExpiry()); }

private:
    void RequestRush();
    void OnRushSuccess(S_Rush& reply);
    void OnRushError(int error);

    void FillStageList();
    void FillSlot(const ObjectRef& slot, int index, StageId id, const VorGameData::RushStageSetT& row);
    Flint::Routine WatchExpiry();
    void SetRushExpireTime();

    void OnStageClick(StageId stageId);
    void PointAtRoster();

    ObjectRef mStageList;
    /// Both are null until the server has answered.
    std::shared_ptr<RushInfo> mRushInfo;
    std::unique_ptr<HeroRoster> mRoster;
    ObjectRef mSelectionObj;
    /// The guide keeps the marker hidden.
    bool mGuideMode = false;
};

} // namespace Vorlane

#pragma once

#include "app/model/VorGameData.h"
#include "ui/framework/VorUIBase.h"

namespace Vorlane {

/// Offers the day's mission over the lobby, as the last of the login's popups. The device chooses the mission: each
/// account goes through all of them in an order of its own, which changes every fortnight.
class VorDailyMissionUI : public VorUIBase {
public:
    using Mission = VorGameData::DailyMissionDataT;

    /// For developers: the mission to show whatever the day, or 0.
    static inline int DevSelectedMissionId = 0;

    /// Fills the item's "Icon" and "Label".
    static void SetMissionItem(const Mission& mission, const ObjectRef& item);
    /// The account's mission at that time of the game clock; null when there are none.
    static Row<Mission> MissionOfTheDay(RowList<Mission> missions, std::string_view accountId, int now);

    /// Runs when the screen closes without starting the mission.
    void SetJustCloseCallback(Flint::Action callback) { mJustCloseCallback = std::move(callback); }

    bool FullScreenUI() const override { return false; }
    void Close(bool immediate = false) override;

protected:
    void OnStart() override;

private:
    void SelectDailyMission();
    void ShowMissionDescription(const Mission& mission);
    void OnStartButton();

    Row<Mission> mSelectedMission;
    Flint::Action mJustCloseCallback;
};

} // namespace Vorlane

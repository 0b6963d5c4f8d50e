/*
 * Picks one mission for the account and the day and offers it over the lobby. OnStart binds the
 * buttons and chooses the mission, then either fills in the description or closes at once when
 * there is none. Both ways out pass through Close, which runs the stored callback once, unless the
 * start button has dropped it and handed the mission to the stage starter.
 */
#include "ui/VorDailyMissionUI.h"

#include "app/VorString.h"
#include "app/model/VorGameDataExtention.h"
#include "app/storage/VorLocalData.h"
#include "foundation/KDateTime.h"
#include "foundation/KExtenstion.h"
#include "foundation/KRandom.h"
#include "foundation/KUtil.h"
#include "presentation/VorAssets.h"
#include "stage/VorStageStarter.h"
#include "ui/framework/VorClickable.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

void VorDailyMissionUI::SetMissionItem(const Mission& mission, const ObjectRef& item) {
    // SetSprite reports a missing sprite by returning false, and the common icon then takes its
    // place.
    if (!SetSprite(item, "Icon", "Icon_Daily_Mission_" + mission.icon)) SetSprite(item, "Icon", "Icon_Daily_Mission");
    SetLabel(item, "Label", Vor::String->DailyMission(mission.stageId, "Name"));
}

// Nothing is stored: the order is rebuilt on each call from the account's hash and the current
// period, so equal arguments give the same mission.
Row<VorDailyMissionUI::Mission> VorDailyMissionUI::MissionOfTheDay(RowList<Mission> missions,
                                                                   std::string_view accountId, int now) {
    constexpr int ShufflePeriodSec = 14 * KDateTime::SecondsInDay;
    if (missions.empty()) return nullptr;

    // The hash also shifts the moment of the change, so that accounts do not all change together.
    const int hash = KUtil::Hash(accountId);
    // The sum is unsigned, so a large hash wraps instead of overflowing. A hash of one day's
    // seconds makes the order change a day earlier than a hash of 0.
    const int period = int(uint32_t(hash) + uint32_t(now)) / ShufflePeriodSec;
    KRandom::XorShift random;
    random.Seed(uint64_t(hash), uint64_t(period));

    const int count = int(missions.size());
    for (int place = 0; place + 1 < count; ++place)
        std::swap(missions[place], missions[KRandom::ClampRange(uint32_t(random.Next()), place + 1, count)]);
    // The day number walks through the shuffled list and wraps at its end: with 5 missions, day
    // 20003 takes place 3 and day 20005 place 0.
    return missions.at(now / KDateTime::SecondsInDay % count);
}

void VorDailyMissionUI::OnStart() {
    VorClickable::SetAction(Object(), "Background/Texture", Bind(this, &VorDailyMissionUI::OnBackButton));
    ButtonAction("Mission_Description/Back_Button", Bind(this, &VorDailyMissionUI::OnBackButton));
    ButtonAction("Mission_Description/Button_Start/Label", Bind(this, &VorDailyMissionUI::OnStartButton));
    SelectDailyMission();
}

void VorDailyMissionUI::SelectDailyMission() {
    mSelectedMission = DevSelectedMissionId != 0
                           ? VorGameDataExtention::GetDailyMissionData(*Vor::GameData, DevSelectedMissionId)
                           : MissionOfTheDay(Vor::GameData->DailyMissionData, Vor::Account->Id, KDateTime::Now());
    mSelectedMission ? ShowMissionDescription(*mSelectedMission) : Close(/*immediate=*/true);
}

void VorDailyMissionUI::ShowMissionDescription(const Mission& mission) {
    const ObjectRef base = Object().Find("Mission_Description");
    SetMissionItem(mission, base->Find("DailyMission_Unit"));
    SetLabel(base, "Mode_Description/Goal", Vor::String->DailyMission(mission.stageId, "Goal"));
    SetLabel(base, "Mode_Description/Desc_Label", Vor::String->DailyMission(mission.stageId, "Desc"));
    SetLabel(base, "Reward/Gold_Label", KExtenstion::ToCommaString(mission.reward));
}

void VorDailyMissionUI::OnStartButton() {
    Vor::Assets->StageStart.Play();
    // Dropped before Close, which would otherwise run it and carry on with the login's popups
    // while the stage starts.
    mJustCloseCallback = {};
    Close();
    VorStageStarter::Start({.StageId = StageId(StageType::Mission, mSelectedMission->stageId).Pack(),
                            .ShapeId = Vor::LocalData->RecentShapeId,
                            .GunKey = Vor::LocalData->RecentGunKey});
}

void VorDailyMissionUI::Close(bool immediate) {
    // While it fades, a second tap must not start the mission under whatever the callback has opened.
    EnableColliders(false);
    VorUIBase::Close(immediate);
    // Emptied before the call, so that another Close, even one made from inside the callback,
    // cannot run it again.
    if (const Action callback = std::exchange(mJustCloseCallback, {})) callback();
}

} // namespace Vorlane

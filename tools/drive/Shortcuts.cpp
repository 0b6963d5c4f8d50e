/*
 * Brings a driven game to a free lobby or a running fight by writing to its state and then polling
 * until the state has changed.
 */
#include "tools/drive/Shortcuts.h"

#include "app/model/VorAccount.h"
#include "app/storage/LocalBitFlags.h"
#include "app/storage/VorLocalData.h"
#include "stage/VorStage.h"
#include "stage/VorStageStarter.h"
#include "ui/VorMainUI.h"

using namespace Flint;

namespace Vorlane::Shortcuts {

void SkipToLobby(Driver& driver) {
    AfterTheGuide(driver);
    VorMainUI::DailyRewardGold = 0;
    VorMainUI::Mails.clear();
    DismissLoginPopups(driver);
}

void AfterTheGuide(Driver& driver) {
    driver.Until("the login", [] { return !Vor::Account->Id.empty(); });
    // Sets the flags from Guide_StageMode up to, but not including, Count; flags declared before
    // Guide_StageMode keep their values.
    for (int flag = int(LocalBitFlags::Guide_StageMode); flag < int(LocalBitFlags::Count); ++flag) {
        LocalBitFlagsExt::Set(LocalBitFlags(flag), true);
    }
    Vor::LocalData->Save();
}

void DismissLoginPopups(Driver& driver) {
    driver.Until("MainUI");
    constexpr int MostPopups = 20;
    driver.Wait(1);
    for (int popups = 0; driver.TopLayer() != "MainUI"; ++popups) {
        // Twenty presses of Back are allowed. If MainUI is still not on top after the twentieth,
        // the drive fails instead of looping for good.
        if (popups == MostPopups) throw DriveError("the lobby never comes free of " + driver.TopLayer());
        driver.Back();
        driver.Wait(1);
    }
}

VorStage& StartStage(Driver& driver, StageId stageId, std::string shapeId) {
    return StartStage(driver, {.StageId = stageId.Pack(), .ShapeId = std::move(shapeId)});
}

VorStage& StartStage(Driver& driver, StageStartInfo startInfo) {
    // Kept for comparison, so that a stage still standing from an earlier start is not taken for
    // the new one.
    const Ref<VorStage> before = Vor::Stage;
    VorStageStarter::Start(std::move(startInfo));
    driver.Until("the fight", [&] { return Vor::Stage && Vor::Stage != before && !Vor::Stage->IsStartDelaying(); });
    return *Vor::Stage;
}

} // namespace Vorlane::Shortcuts

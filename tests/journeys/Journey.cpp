#include "tests/journeys/Journey.h"

#include "app/storage/LocalBitFlags.h"
#include "app/storage/VorLocalData.h"
#include "engine/core/Files.h"
#include "engine/host/ChildProcess.h"
#include "stage/VorStage.h"
#include "stage/VorStageStarter.h"
#include "ui/VorMainUI.h"

namespace Vorlane {

Driver& Journey::LaunchToLobby(DriverOptions options) {
    Launch(std::move(options));
    game->Until("the login", [] { return !Vor::Account->Id.empty(); });
    for (int flag = int(LocalBitFlags::Guide_StageMode); flag < int(LocalBitFlags::Count); ++flag) {
        LocalBitFlagsExt::Set(LocalBitFlags(flag), true);
    }
    Vor::LocalData->Save();
    VorMainUI::DailyRewardGold = 0;
    VorMainUI::Mails.clear();
    DismissLoginPopups();
    return *game;
}

void Journey::DismissLoginPopups() {
    game->Until("MainUI");
    constexpr int MostPopups = 20;
    game->Wait(1);
    for (int popups = 0; game->TopLayer() != "MainUI"; ++popups) {
        if (popups == MostPopups) throw DriveError("the lobby never comes free of " + game->TopLayer());
        game->Back();
        game->Wait(1);
    }
}

VorStage& Journey::StartStage(StageId stageId, std::string shapeId) {
    const Ref<VorStage> before = Vor::Stage;
    VorStageStarter::Start({.StageId = stageId.Pack(), .ShapeId = std::move(shapeId)});
    game->Until("the fight", [&] { return Vor::Stage && Vor::Stage != before && !Vor::Stage->IsStartDelaying(); });
    return *Vor::Stage;
}

std::vector<std::string> Journey::RunElsewhere(const std::filesystem::path& dataDir, std::string_view script,
                                               std::vector<std::string> options) {
    const TemporaryFolder scratch;
    Files::Replace(scratch.Path() / "script", script);
    options.insert(options.begin(),
                   {Files::ProgramFolder() / "vorlane-drive", scratch.Path() / "script", "--data-dir", dataDir});
    ChildProcess drive(options);
    std::vector<std::string> answers;
    while (const auto line = drive.ReadLine(std::chrono::minutes(5)))
        answers.push_back(*line);
    EXPECT_EQ(drive.Wait(), 0) << testing::PrintToString(answers);
    return answers;
}

} // namespace Vorlane

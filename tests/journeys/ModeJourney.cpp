/*
 * Drives a journey from both ends: through the game's own screens, and through the store of the
 * server it talks to. LaunchWithProgress comes first, since it connects the game to that server
 * and starts the counting that Requests reads. A fight then runs through Fight, AwaitResult and
 * DismissResultPopups in that order.
 */
#include "tests/journeys/ModeJourney.h"

#include "app/net/VorServerLogin.h"
#include "engine/widgets/Button.h"
#include "server/Store.h"
#include "stage/VorStage.h"
#include "ui/VorMainUI.h"

using namespace Flint;

namespace Vorlane {

void ModeJourney::LaunchWithProgress(int clearedStages, DriverOptions options) {
    // Installed before the launch, so that the login's requests count too. The reply is left as it
    // is. The lock guards the map against Requests, which reads it from the test.
    mServer.SetTamper([this](const FlakyServer::Request& request, FlakyServer::Reply&) {
        const std::scoped_lock lock(mMutex);
        ++mRequests[request.path];
    });
    options.Server = mServer.Address();
    LaunchToLobby(std::move(options));
    Vor::GameData->StageVideoPopupRatio.clear();
    // The edited account is also copied into the game, which would otherwise show the old progress
    // until a later reply.
    EditPlayer([&](Server::Player& player) {
        player.DailyRewardGold = 0;
        for (int stage = 1; stage <= clearedStages; ++stage)
            player.Account.Records[stage] = {.Point = 1000};
        *Vor::Account = player.Account;
    });
}

void ModeJourney::EditPlayer(const std::function<void(Server::Player&)>& edit) {
    Server::Store store(mServer.Database(), Server::Database::Access::Editor);
    Server::Player player = store.FindPlayer(Vor::Account->Id).value();
    edit(player);
    store.SavePlayer(player);
}

void ModeJourney::LogInAgain() {
    // Shared with the callback, which may still run after a failed wait has left this function.
    const auto done = std::make_shared<bool>();
    VorServerLogin::StartLogin([done](S_Login&) { *done = true; }, [](int) {}, /*confirmOverride=*/false);
    game->Until("the login", [&] { return *done; });
    Vor::GameData->StageVideoPopupRatio.clear();
    Vor::MainUI->StartLobby(/*fromLogo=*/true);
    game->Wait(1);
}

void ModeJourney::AddRivals(StageDifficulty difficulty, int count, const std::function<int(int)>& pointsOf) {
    const auto& shapes = Vor::GameData->PlayerData;
    Server::Store store(mServer.Database(), Server::Database::Access::Editor);
    const Server::Board board{store.LastSeasons(1).at(0).Num, difficulty};
    // Ids start at 1 on every call, and shapes go round: with 3 shapes, rivals 1 to 4 get entries
    // 1, 2, 0 and 1.
    for (int number = 1; number <= count; ++number) {
        Server::Player rival{.Alias = fmt::format("alias{}", number)};
        rival.Account.Id = fmt::format("rival{}", number);
        rival.Account.UserInfo.Name = fmt::format("[FF0000]Rival {}", number);
        store.SavePlayer(rival);
        store.SetBoardRecord(board, rival.Account.Id,
                             {.Point = pointsOf(number), .ShapeId = shapes.begin()[number % shapes.size()].first});
    }
}

void ModeJourney::Open(std::string_view lobbyButton) {
    game->Tap(fmt::format("MainUI/Anchor_Left/{}", lobbyButton));
    game->Wait(1);
}

void ModeJourney::Fight(BotSkill skill) {
    // The test for a stage comes before its use, as there is none while it loads.
    game->Until("the fight", [&] { return game->TopLayer() == "Hud" && Vor::Stage && Vor::Stage->IsPlaying(); });
    Bot(*game, skill).Play();
    game->Wait(0.3f);
}

void ModeJourney::AwaitResult() {
    game->Until("StageClear");
    const Ref<Button> home = game->Get(ResultLeft + "Home/Background_button")->Get<Button>();
    // The home button takes no input until the sequence is over, which makes it the signal to wait
    // for.
    game->Until("the result's end", [&] { return home->Interactable(); });
    game->Wait(0.3f);
}

void ModeJourney::DismissResultPopups() {
    while (game->TopLayer() == "PopUp") {
        game->Back();
        game->Wait(0.5f);
    }
}

int ModeJourney::Requests(const std::string& packet) {
    const std::scoped_lock lock(mMutex);
    // A packet that was not requested yet gives 0.
    return mRequests["/" + packet];
}

} // namespace Vorlane

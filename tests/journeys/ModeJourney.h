#pragma once

#include "server/Player.h"
#include "tests/journeys/FlakyServer.h"
#include "tests/journeys/Journey.h"

#include <map>

namespace Vorlane {

/// A screen that a journey is played on: its size in pixels and the depth of a cut-out along its long side.
struct ScreenShape {
    const char* name;
    int width;
    int height;
    int cutOut;

    DriverOptions Options() const {
        DriverOptions options;
        options.Size = {width, height};
        options.CutOut = cutOut;
        return options;
    }
};

/// A journey of a player who is well into the game, on a server whose store the test may write and whose requests it
/// may count.
class ModeJourney : public Journey {
protected:
    static inline const std::string ResultLeft = "StageClear/Anchor_Left/";
    static inline const std::string ResultRight = "StageClear/Anchor_Right/";

    /// Ends in the lobby, with that many story stages cleared and no ad offers to get in the way.
    void LaunchWithProgress(int clearedStages, DriverOptions options = {});
    /// Changes the account on the server. The game sees it with the next reply that carries the account.
    void EditPlayer(const std::function<void(Server::Player&)>& edit);
    /// Up to the first of the login's popups.
    void LogInAgain();
    /// Enters accounts in the running season; `pointsOf` gets the number of each, from 1.
    void AddRivals(StageDifficulty difficulty, int count, const std::function<int(int)>& pointsOf);

    /// Taps a button of the lobby, and lets its screen load.
    void Open(std::string_view lobbyButton);
    /// Plays the stage that is starting, up to a popup or the result screen.
    void Fight(BotSkill skill = BotSkill::Perfect);
    /// Until the result's sequence has ended.
    void AwaitResult();
    void DismissResultPopups();
    int Requests(const std::string& packet);

private:
    std::mutex mMutex;
    std::map<std::string, int> mRequests;
    FlakyServer mServer;
};

} // namespace Vorlane

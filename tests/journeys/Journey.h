#pragma once

#include "app/model/VorAccount.h"
#include "tools/drive/Bot.h"
#include "tools/drive/Shortcuts.h"

#include <gmock/gmock.h>

namespace Vorlane {

/// Plays the whole game against its real server. A journey fails on any error in the log and on any miss.
class Journey : public testing::Test {
protected:
    /// Starts the game at its logo. A test can do so again only after it has ended the game (`game.reset()`).
    Driver& Launch(DriverOptions options = {}) { return game.emplace(std::move(options)); }
    /// Starts the game and goes on to a lobby with no popups left and every lesson of the guide taken.
    Driver& LaunchToLobby(DriverOptions options = {});
    void DismissLoginPopups() { Shortcuts::DismissLoginPopups(*game); }
    /// Taps, and waits for the server and for whatever opens or closes.
    void Press(std::string_view path);

    VorStage& StartStage(StageId stageId, std::string shapeId = {}) {
        return Shortcuts::StartStage(*game, stageId, std::move(shapeId));
    }
    VorStage& StartStory(int number) { return StartStage({StageType::Staging, number}); }

    /// Runs vorlane-drive on a data folder, as an earlier or later start of the game. Answers its lines; any fault
    /// fails.
    static std::vector<std::string> RunElsewhere(const std::filesystem::path& dataDir, std::string_view script,
                                                 std::vector<std::string> options = {});

    std::optional<Driver> game;
};

} // namespace Vorlane

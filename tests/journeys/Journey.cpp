/*
 * Holds the fixture's longer steps: starting and pressing in the game of this process, and running
 * a script on a data folder in a child process.
 */
#include "tests/journeys/Journey.h"

#include "engine/core/Files.h"
#include "engine/host/ChildProcess.h"

using namespace Flint;

namespace Vorlane {

Driver& Journey::LaunchToLobby(DriverOptions options) {
    Shortcuts::SkipToLobby(Launch(std::move(options)));
    return *game;
}

void Journey::Press(std::string_view path) {
    game->Tap(path);
    game->Settle();
    game->Wait(0.5f);
}

std::vector<std::string> Journey::RunElsewhere(const std::filesystem::path& dataDir, std::string_view script,
                                               std::vector<std::string> options) {
    // Declared before the child, so that the folder with its script is deleted after the child
    // object has gone.
    const TemporaryFolder scratch;
    Files::Replace(scratch.Path() / "script", script);
    // Program, script and data folder go in front, and the caller's own options follow them.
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

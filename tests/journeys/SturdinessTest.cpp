/*
 * Puts the game under rough treatment: random play over a bad connection, fifty stages in a row,
 * and sudden kills of the process. The random romps share one seed between the game, the
 * connection and the monkey, and pass by getting through. The fifty stages are judged by comparing
 * counts of live objects after the first and the last. The kills are judged by restarting on the
 * same data folder and looking for the gold that had been confirmed.
 */
#include "engine/audio/AudioManager.h"
#include "engine/core/Files.h"
#include "engine/host/ChildProcess.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "stage/VorStage.h"
#include "tests/journeys/FlakyServer.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/Monkey.h"

#include <atomic>
#include <thread>

using namespace Flint;

namespace Vorlane {
namespace {

using namespace std::chrono_literals;

// An unset variable gives the fallback; a text that does not begin with a number makes std::stoi
// throw, which fails the test.
int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::stoi(text) : fallback;
}

/// Loses some replies, and holds others back for a while of game time: some for longer than the game waits.
class BadLine {
public:
    // The patience runs in real time while a hold is counted in stepped frames, so how long a held
    // reply really takes depends on how fast the game steps.
    BadLine(FlakyServer& server, Driver& driver, uint32_t seed) : mServer(server), mDriver(driver), mRandom(seed) {
        Host::Current().TransferPatience = 500ms;
        driver.AfterStep = [this](auto) { --mFramesToHold; };
        server.SetTamper([this](const auto&, FlakyServer::Reply& reply) { Spoil(reply); });
    }

    // Once AfterStep is gone nothing counts a hold down any more, so mIsMended has to release a
    // reply that is still waiting. Both callbacks capture this and must be taken off before the
    // members go.
    ~BadLine() {
        mDriver.AfterStep = nullptr;
        mIsMended = true;
        mServer.SetTamper({});
    }

private:
    // Of 16 equally likely draws one cuts the reply short, one turns it into a 502, two hold it
    // back and twelve let it pass.
    void Spoil(FlakyServer::Reply& reply) {
        constexpr int LongestHold = 14 * 60;
        switch (mRandom() % 16) {
        case 0: reply.cutShort = true; break;
        case 1: reply = {.status = 502}; break;
        case 2:
        case 3:
            // Holds for 0 to 839 frames. The wait blocks the server's side while the game goes on
            // stepping and counts down; the short sleep keeps it from taking up a processor.
            for (mFramesToHold = int(mRandom() % LongestHold); mFramesToHold > 0 && !mIsMended;)
                std::this_thread::sleep_for(1ms);
            break;
        default: break;
        }
    }

    FlakyServer& mServer;
    Driver& mDriver;
    std::mt19937 mRandom;
    // Written by the game's steps and by the waiting reply, hence atomic. Between holds it runs on
    // below zero, which the test for more than zero ignores.
    std::atomic<int> mFramesToHold = 0;
    std::atomic<bool> mIsMended = false;
};

/// VORLANE_MONKEY_MINUTES and VORLANE_MONKEY_SEED ask for a longer or another romp.
class MonkeyTest : public Journey {
protected:
    DriverOptions Options() const {
        DriverOptions options{.Seed = mSeed, .MayQuit = false};
        options.Server = mServer.Address();
        options.Size = {640, 360};
        return options;
    }

    void Romp(bool mayPlayAnything) {
        // Lives for the length of the romp, so the launch before it has a good connection.
        // Declared before the monkey, it is also destroyed after it.
        const BadLine line(mServer, *game, mSeed);
        Monkey monkey(*game, mSeed);
        // The time is looked at between rounds, so the last round may run past the end.
        const float end = Time::Now() + 60.f * FromEnvironment("VORLANE_MONKEY_MINUTES", 4);
        for (int round = 0; Time::Now() < end; ++round) {
            // Rounds 0 and 1 start a stage, round 2 roams from the lobby, and so on in threes.
            if (mayPlayAnything && round % 3 != 2) monkey.StartAnyStage();
            monkey.Romp(50);
            monkey.GoHome();
        }
        std::cout << "visited " << testing::PrintToString(monkey.Visited()) << '\n';
    }

    // The game belongs to the base class and would otherwise outlive mServer, which it talks to.
    void TearDown() override { game.reset(); }

private:
    const uint32_t mSeed = FromEnvironment("VORLANE_MONKEY_SEED", 1);
    FlakyServer mServer;
};

TEST_F(MonkeyTest, CannotBreakANewAccount) {
    Launch(Options()).Until("MainUI");
    Romp(/*mayPlayAnything=*/false);
}

TEST_F(MonkeyTest, CannotBreakARichAccount) {
    LaunchToLobby(Options());
    game->Dev("StageAllClear");
    game->Dev("AddGold");
    Romp(/*mayPlayAnything=*/true);
}

using SturdinessTest = Journey;

struct Census {
    int Objects = 0;
    int GlObjects = 0;
    int Voices = 0;
};

// Counts the object itself and its whole subtree: a root with two childless children gives 3.
int CountObjects(const SceneObject& object) {
    int count = 1;
    for (const Ref<SceneObject>& child : object.Children())
        count += CountObjects(*child);
    return count;
}

TEST_F(SturdinessTest, FiftyStagesLeaveNothingBehind) {
    DriverOptions options;
    options.Size = {320, 180};
    LaunchToLobby(options);
    // Plays stage 1 for the given seconds, leaves it in the middle and counts once the lobby has
    // had time to settle. Drawing one frame in 30 keeps the later runs quick, yet still uses what
    // drawing creates.
    const auto playAndCount = [&](float seconds, bool drawEveryFrame) {
        StartStory(1);
        const float end = Time::Now() + seconds;
        Bot(*game).PlayUntil([&] {
            if (Time::Frame() % 30 == 0 || drawEveryFrame) Display::DrawFrame();
            return Time::Now() > end;
        });
        Vor::Stage->GotoLobby();
        game->Wait(4);
        // A camera keeps a copy of its still backdrop from the second frame that shows it unchanged: count after that.
        game->Step(/*draw=*/true);
        game->Step(/*draw=*/true);
        return Census{CountObjects(Scene::Current().Root()), Graphics::Stats().LiveGlObjects,
                      AudioManager::Get().PlayingCount()};
    };

    // The first stage is seen for long enough to load all that the others use.
    const Census first = playAndCount(12, true);
    Census last;
    // With 49 runs between the two counts, even a single object left by each run would show up as
    // 49.
    for (int run = 2; run <= 50; ++run) {
        last = playAndCount(5, false);
    }
    EXPECT_EQ(last.Objects, first.Objects);
    EXPECT_EQ(last.GlObjects, first.GlObjects);
    EXPECT_EQ(last.Voices, first.Voices);
}

/// The driver carries its server, so one blow kills both, wherever they are: the first blows fall during the start.
TEST_F(SturdinessTest, AKilledGameFindsAllThatTheServerHadAnswered) {
    // What one AddGold command adds, used to turn the total back into a number of commands.
    constexpr int GoldPerCommand = 1'000'000;
    const TemporaryFolder folder;
    const std::filesystem::path script = folder.Path() / "script", data = folder.Path() / "data";
    std::string commands = "until MainUI\n";
    for (int line = 0; line < 200; ++line)
        commands += "dev AddGold\n";
    Files::Replace(script, commands);

    int answered = 0;
    // The first "ok" answers the until command, so n lines confirm n - 1 payments: here 0, 0, 0,
    // 0, 1, 4 and 8, or 13 in all.
    for (const int lines : {0, 0, 0, 1, 2, 5, 9}) {
        ChildProcess drive({Files::ProgramFolder() / "vorlane-drive", script, "--data-dir", data});
        for (int line = 0; line < lines; ++line)
            ASSERT_EQ(drive.ReadLine(5min), "ok");
        // Up to 1.5 s lets the blow fall anywhere in the start; after a line has been read, under
        // 50 ms puts it among the commands.
        std::this_thread::sleep_for(1ms * (std::random_device()() % (lines == 0 ? 1500 : 50)));
        drive.Kill();
        answered += std::max(lines - 1, 0);
    }

    DriverOptions options;
    options.DataDir = data;
    Launch(options).Until("MainUI");
    // At least, not exactly: a command may have been stored although its answer was not read
    // before the blow.
    EXPECT_GE(Vor::Account->TotalGold / GoldPerCommand, answered);
    // Closes the game while its data folder still exists, as the folder goes at the end of this
    // test.
    game.reset();
}

} // namespace
} // namespace Vorlane

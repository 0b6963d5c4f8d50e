/*
 * Tests what lies between the game and its machine: saved settings, the browser, the player's
 * profile, web requests, touches, the step clock, UTF-8 and curves. Files go to temporary folders
 * and requests to a local server. Some tests use the process itself, with a child that is killed
 * while it saves and a limit on file size that stands in for a full disk. Errors that are only
 * logged are taken from the log and compared.
 */
#include "engine/host/Host.h"
#include "engine/core/Curve.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/host/Input.h"
#include "engine/host/StepClock.h"
#include "engine/host/TemporaryFolder.h"
#include "engine/host/services/LocalGameServices.h"
#include "tests/support/FakeWebServer.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

namespace Flint {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

class Saving : public testing::Test {
protected:
    void Save(std::string value) {
        // New Settings each time, so every save starts from what the storage holds, damaged files
        // included.
        Settings settings(storage);
        settings.Set("key", std::move(value));
        settings.Save();
    }

    // Must stay above storage, which is built from its path and should be gone before the folder
    // is.
    TemporaryFolder folder;
    Storage storage{folder.Path()};
};

TEST_F(Saving, AKillAtAnyMomentLeavesTheOldOrTheNewSettings) {
    // The values differ in both length and letter, so a file cut short or mixed from the two
    // equals neither.
    const std::string values[] = {std::string(30000, 'a'), std::string(50000, 'b')};
    Save(values[0]);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        // The child saves in turn until it is killed and never leaves the loop, so it cannot run
        // on into the rest of the tests.
        if (child == 0) {
            for (int turn = 0;; turn ^= 1)
                Save(values[turn]);
        }
        // Waits from 0 to 27.3 ms, so that the kill falls at different moments of a save. In round
        // 0 the child may not have saved at all, and the value from before the loop is found.
        std::this_thread::sleep_for(round * 700us);
        kill(child, SIGKILL);
        // Only after this is the child surely gone and the file at rest.
        waitpid(child, nullptr, 0);
        const std::string found = Settings(storage).Get("key");
        ASSERT_TRUE(found == values[0] || found == values[1]) << "round " << round;
    }
}

TEST_F(Saving, AFullDiskKeepsTheOldFileAndIsLogged) {
    Save("old");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit small{4096, before.rlim_max};
    // A write beyond the limit raises SIGXFSZ, which would end the process. Ignored, it lets the
    // write fail with an error, so this must come before the limit is set.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    Save(std::string(8192, 'x'));
    // Restored before the checks, so that nothing they write is cut off. Only the soft limit was
    // lowered, so it may be raised again.
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(Settings(storage).Get("key"), "old");
    EXPECT_THAT(Log::TakeErrors(), ElementsAre(HasSubstr("Could not write")));
}

TEST_F(Saving, DamagedSettingsAreSetAsideEachTime) {
    // The first text is broken JSON; the second is sound JSON, but its value is no string. Each is
    // kept under its own number, so the second does not replace the first.
    for (const char* damaged : {R"({"key": "cut sho)", R"({"key": 7})"}) {
        storage.Write(Settings::FileName, damaged);
        Save("new");
    }
    EXPECT_EQ(Settings(storage).Get("key"), "new");
    EXPECT_EQ(storage.Read("settings.json.damaged-1"), R"({"key": "cut sho)");
    EXPECT_EQ(storage.Read("settings.json.damaged-2"), R"({"key": 7})");
    EXPECT_THROW(storage.Read("../settings.json"), std::invalid_argument);
}

TEST_F(Saving, OnlyWebAddressesReachTheBrowser) {
    Host host(folder.Path());
    std::vector<std::string> opened;
    host.Browser = [&](const std::string& url) { opened.push_back(url); };
    // The first is no web address, the second looks like an option of a command and the third has
    // a space. The scheme of the last is accepted in capitals.
    for (const char* url : {"file:///etc/passwd", "--help", "https://example.org/a b", "HTTPS://example.org/?a&b"}) {
        host.OpenUrl(url);
    }
    EXPECT_THAT(opened, ElementsAre("HTTPS://example.org/?a&b"));

    host.HasNetwork = [] { return false; };
    // The machine itself can be reached without a network, but a host name that merely begins like
    // its address does not count as such.
    EXPECT_TRUE(host.CanReach("http://127.0.0.1:5679/"));
    EXPECT_FALSE(host.CanReach("http://127.0.0.1.example.org/"));
}

TEST(GameServices, TheProfileIsMadeOnceWithAnIdThatNobodyCanGuess) {
    const TemporaryFolder one, two;
    const Storage first(one.Path()), second(two.Path());
    const auto signIn = [](const Storage& storage) {
        LocalGameServices services(storage, [] { return std::vector<GameServices::Achievement>{}; }, {});
        // Empty until the callback has run, which tells a missing answer from a refusal. The
        // answer must come before SignIn returns.
        std::optional<bool> signedIn;
        services.SignIn([&](bool result) { signedIn = result; });
        EXPECT_EQ(signedIn, false) << "not before the services are activated";
        services.Activate();
        services.SignIn([&](bool result) { signedIn = result; });
        EXPECT_EQ(signedIn, true);
        return services.LocalPlayer().id;
    };
    const std::string id = signIn(first);
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(signIn(first), id);
    EXPECT_NE(signIn(second), id);

    // Without its first digit the id has 31 digits, so the profile is rejected and a new id is
    // made.
    first.Write(LocalGameServices::FileName, id.substr(1) + "\nname\n");
    EXPECT_NE(signIn(first), id) << "a damaged profile is made anew";
}

TEST(Http, ReportsBodyHeadersAndEachKindOfFailure) {
    const FakeWebServer server([](const FakeWebServer::Request& request) -> FakeWebServer::Reply {
        if (request.path == "/refuse") return {.status = 409, .headers = {{"why", "7"}}};
        return {.body = request.body + "!", .cutShort = request.path == "/cut"};
    });
    HttpClient client;
    const auto post = [&](std::string url, size_t limit = 100) {
        // The body has a zero byte in it, so its length is given; a plain literal would end at
        // that byte.
        const auto transfer = client.Start({.url = url, .body = std::string("a\0b", 3), .replyLimit = limit});
        client.AwaitNewTransfers(30s);
        return transfer;
    };

    EXPECT_EQ(post(server.Url("/echo"))->Body(), std::string("a\0b!", 4));
    EXPECT_EQ(post(server.Url("/echo"))->Error(), "");
    EXPECT_THAT(post(server.Url("/refuse"))->Headers(), testing::Contains(testing::Pair("why", "7")));
    EXPECT_THAT(post(server.Url("/refuse"))->Error(), HasSubstr("409"));
    // The echo of three bytes with "!" added is four bytes long, one over the limit.
    EXPECT_THAT(post(server.Url("/echo"), 3)->Error(), HasSubstr("too large"));
    EXPECT_NE(post(server.Url("/cut"))->Error(), "");
    EXPECT_THAT(post("http://127.0.0.1:1/")->Error(), HasSubstr("Failed to connect to"));
    EXPECT_NE(post("file:///etc/passwd")->Error(), "");
}

TEST(Input, ATapWithinOneFrameShowsEachPhaseAndFingersTakeTheLowestNumber) {
    Input::Reset();
    const auto frame = [] {
        Input::BeginFrame();
        std::string seen;
        // Writes each touch as its finger and the first letter of its phase, in the order in which
        // Input lists them.
        for (const Touch& touch : Input::Touches())
            seen += fmt::format("{}{}", touch.finger, "BMSEC"[int(touch.phase)]);
        return seen;
    };
    Input::PostTouch(70, TouchPhase::Began, {});
    Input::PostTouch(80, TouchPhase::Began, {});
    Input::PostTouch(70, TouchPhase::Ended, {});
    Input::PostTouch(90, TouchPhase::Moved, {});
    // Touch 70 begins and ends within one frame. Its end is held back to the next frame, so that
    // both phases are seen. Touch 90 moves without having begun and is left out.
    EXPECT_EQ(frame(), "0B1B");
    EXPECT_EQ(frame(), "0E1S");
    Input::PostTouch(70, TouchPhase::Began, {});
    // Finger 0 is free again and goes to the new touch, which is listed after the older finger 1.
    EXPECT_EQ(frame(), "1S0B");
    Input::PostCancelTouches();
    EXPECT_EQ(frame(), "1C0C");
    EXPECT_EQ(frame(), "");
}

TEST(StepClock, StepsAsOftenAsTheWallClockHasGainedAndDropsAStall) {
    struct Case {
        double FrameSeconds;
        int Frames;
        int Steps;
    };
    const Case cases[] = {
        {1.0 / 60, 600, 600},                   // As fast as the steps, one each frame however it jitters.
        {1.0 / 144, 144, 60},                   // Faster: most frames have none.
        {1.0 / 30, 30, 60},                     // Slower: two a frame.
        {1.0 / 15, 15, 60},                     // Slow, but each frame is within the most steps: all are made up.
        {1.0 / 8, 8, 8 * StepClock::MostSteps}, // Beyond the most, the rest is dropped.
        {1.0, 3, 3 * StepClock::MostSteps},
    };
    for (const Case& test : cases) {
        StepClock clock;
        int steps = 0;
        for (int frame = 0; frame < test.Frames; ++frame) {
            // Two milliseconds late and early in turn, so the mean stays right. Even so each frame
            // must give exactly one step.
            const double jitter = test.FrameSeconds == 1.0 / 60 ? (frame % 2 ? 0.002 : -0.002) : 0;
            const int due = clock.Gain(std::chrono::duration<double>(test.FrameSeconds + jitter));
            if (test.FrameSeconds == 1.0 / 60) EXPECT_EQ(due, 1) << "frame " << frame;
            steps += due;
        }
        // One step of difference is allowed for time that is gained but not yet stepped.
        EXPECT_NEAR(steps, test.Steps, 1) << "frames of " << test.FrameSeconds << " s";
    }
}

TEST(Utf8, CountsCharactersAndReplacesWhatIsBroken) {
    // The limit counts characters, not bytes: these three take 1 + 3 + 4 bytes.
    EXPECT_EQ(Utf8::Prefix("a한😀z", 3), "a한😀");
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("aé한😀\uFFFD")), "aé한😀\uFFFD");
    EXPECT_TRUE(Utf8::IsValid("\uFFFD"));
    for (const char* broken : {"\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xF4\x90\x80\x80", "\x80"}) {
        EXPECT_FALSE(Utf8::IsValid(broken));
        EXPECT_EQ(Utf8::Decode(broken).front(), Utf8::Replacement);
    }
}

TEST(Curves, PassThroughTheirKeysWithoutOvershoot) {
    // Two keys without slopes give a straight line: 1 + 4 * 0.25 = 2. With slopes of 0 the curve
    // is t * t * (3 - 2 * t), which is 0.15625 at 0.25.
    EXPECT_FLOAT_EQ(Parsed<Curve>("0 1, 2 5").Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(Parsed<Curve>("0 0 0, 1 1 0").Evaluate(0.25f), 0.15625f);
    const auto peak = Parsed<Curve>("0 0, 0.1 1, 1 0.5");
    // Also runs before the first key and past the last, where the curve keeps the last key's
    // value.
    for (float time = -1; time < 2; time += 0.01f)
        EXPECT_LE(peak.Evaluate(time), 1.0001f);
    EXPECT_FLOAT_EQ(peak.Evaluate(9), 0.5f);
    EXPECT_THROW(Parsed<Curve>("1 0, 0 1"), ParseError);
}

} // namespace
} // namespace Flint

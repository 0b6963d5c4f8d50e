#include "engine/core/Files.h"
#include "engine/host/ChildProcess.h"
#include "engine/host/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace Vorlane {
namespace {

using namespace std::chrono_literals;

/// Runs a program of the game without a window and under the given settings of the environment, and gathers what it
/// says until it ends, with a last line "exit N", or until it says `last`. Then it is ended: the shell makes way for
/// it, so that it goes with the shell.
std::vector<std::string> Says(const std::string& environment, const std::vector<std::string>& arguments,
                              std::string_view last = {}) {
    const std::string run = last.empty() ? R"("$@" 2>&1; echo "exit $?")" : R"(exec "$@" 2>&1)";
    std::vector<std::string> command = {"sh", "-c", "export " + environment + " SDL_VIDEODRIVER=offscreen; " + run,
                                        "sh"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Flint::ChildProcess program(command);
    std::vector<std::string> lines;
    while (const auto line = program.ReadLine(2min)) {
        lines.push_back(*line);
        if (*line == last) break;
    }
    return lines;
}

TEST(Launch, AMachineThatCannotDrawIsToldSoInOneSentence) {
    const Flint::TemporaryFolder folder;
    const auto bin = Flint::Files::ProgramFolder();
    const std::vector<std::string> programs[] = {
        {bin / "vorlane", "--data-dir", folder.Path()},
        {bin / "vorlane-view", "Kit/Button", folder.Path() / "button.png"},
    };
    for (const auto& program : programs) {
        // The game loads while its window opens, so the lines of its start may come before the one that ends it.
        const std::vector<std::string> lines = Says("__EGL_VENDOR_LIBRARY_FILENAMES=/nowhere.json", program);
        ASSERT_GE(lines.size(), 2u) << program.front();
        EXPECT_THAT(std::vector(lines.end() - 2, lines.end()),
                    testing::ElementsAre(testing::HasSubstr("OpenGL ES 3"),
                                         testing::AllOf(testing::StartsWith("exit "), testing::StrNe("exit 0"))))
            << program.front();
        EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("OpenGL")).Times(1)) << program.front();
    }
}

TEST(Launch, WithoutASoundDeviceTheGameSaysSoOnceAndPlaysOn) {
    const Flint::TemporaryFolder folder;
    const std::vector<std::string> lines =
        Says("ALSOFT_DRIVERS=nothing", {Flint::Files::ProgramFolder() / "vorlane", "--data-dir", folder.Path()},
             "Game Started");
    EXPECT_EQ(lines.back(), "Game Started");
    EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("sound device")).Times(1));
    EXPECT_THAT(lines, testing::Each(testing::Not(testing::StartsWith("error"))));
}

} // namespace
} // namespace Vorlane

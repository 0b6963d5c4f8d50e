#include "engine/core/Files.h"
#include "engine/host/ChildProcess.h"
#include "engine/host/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace Vorlane {
namespace {

using namespace std::chrono_literals;

/// Runs a program of the game where the graphics library finds no driver at all, and gathers everything it says.
std::vector<std::string> SaysWithoutADriver(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {
        "sh", "-c",
        R"(SDL_VIDEODRIVER=offscreen __EGL_VENDOR_LIBRARY_FILENAMES=/nowhere.json "$@" 2>&1; echo "exit $?")", "sh"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Flint::ChildProcess program(command);
    std::vector<std::string> lines;
    while (const auto line = program.ReadLine(2min))
        lines.push_back(*line);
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
        EXPECT_THAT(SaysWithoutADriver(program),
                    testing::ElementsAre(testing::HasSubstr("OpenGL ES 3"),
                                         testing::AllOf(testing::StartsWith("exit "), testing::StrNe("exit 0"))))
            << program.front();
    }
}

} // namespace
} // namespace Vorlane

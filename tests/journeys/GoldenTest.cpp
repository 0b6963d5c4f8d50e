#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "engine/host/ChildProcess.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace Flint;

namespace Vorlane {
namespace {

/// A recorded run: a drive script in tests/golden/, the seed it is played with, and next to it what its questions
/// answered when the result was last accepted.
struct GoldenRun {
    std::string Name;
    int Seed = 0;
};

void PrintTo(const GoldenRun& run, std::ostream* out) {
    *out << run.Name;
}

std::filesystem::path Folder() {
    return GOLDEN_RUNS;
}

/// The script's questions, each followed by its answer. Plain commands answer "ok" and are left out, so that the
/// record holds only what the run showed.
std::string Transcript(const std::string& script, const std::vector<std::string>& answers) {
    std::ostringstream transcript;
    std::istringstream lines(script);
    size_t next = 0;
    for (std::string text; std::getline(lines, text);) {
        const std::string_view line = Text::Trim(text);
        if (line.empty() || line[0] == '#') continue;
        const std::string answer = next < answers.size() ? answers[next] : "(no answer)";
        ++next;
        if (answer == "ok") continue;
        transcript << line << '\n';
        // A list of texts gets a line for each, so that a change shows as one.
        const std::string_view value = answer.starts_with("ok ") ? std::string_view(answer).substr(3) : answer;
        for (const std::string_view part : Text::Split(value, '|'))
            transcript << "    " << Text::Trim(part) << '\n';
    }
    return transcript.str();
}

class Golden : public testing::TestWithParam<GoldenRun> {};

TEST_P(Golden, ARecordedRunShowsWhatItShowedWhenItWasAccepted) {
    const GoldenRun& run = GetParam();
    const std::filesystem::path script = Folder() / (run.Name + ".drive");
    const std::filesystem::path expected = Folder() / (run.Name + ".expected");

    ChildProcess drive({Files::ProgramFolder() / "vorlane-drive", script, "--seed", std::to_string(run.Seed)});
    std::vector<std::string> answers;
    while (const auto line = drive.ReadLine(std::chrono::minutes(5)))
        answers.push_back(*line);
    ASSERT_EQ(drive.Wait(), 0) << testing::PrintToString(answers);

    const std::string shown = Transcript(Files::Read(script).value(), answers);
    if (std::getenv("VORLANE_ACCEPT_GOLDEN")) {
        std::ofstream(expected, std::ios::binary) << shown;
        return;
    }
    EXPECT_EQ(shown, Files::Read(expected).value_or(""))
        << "If the change is meant, accept it: VORLANE_ACCEPT_GOLDEN=1 ctest --preset check -R Golden";
}

INSTANTIATE_TEST_SUITE_P(Runs, Golden,
                         testing::Values(GoldenRun{"story", 11}, GoldenRun{"ranking", 23}, GoldenRun{"rush", 37}),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace Vorlane

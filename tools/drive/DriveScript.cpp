/*
 * Turns lines of text into calls on a Driver and prints one answer for each command. Main reads
 * the options, builds the driver and hands the script or standard input to RunAll, which passes on
 * the lines that are neither blank nor start with #. Answer gives such a line to Run, which looks
 * its first word up in two tables: questions return a value, actions return nothing. The handlers
 * take their arguments from one shared Words, in order, and fail by throwing, which Answer turns
 * into an error line.
 */
#include "tools/drive/DriveScript.h"

#include "app/model/VorAccount.h"
#include "engine/core/Log.h"
#include "engine/core/Misses.h"
#include "engine/core/Parse.h"
#include "engine/host/Screen.h"
#include "engine/widgets/Label.h"
#include "stage/VorStage.h"
#include "stage/VorStageStat.h"
#include "tools/drive/Bot.h"
#include "tools/drive/Shortcuts.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iomanip>
#include <iostream>

using namespace Flint;

namespace Vorlane::DriveScript {
namespace {

/// What is left of a command's line.
class Words {
public:
    explicit Words(std::string_view line) : mRest(std::string(line)) {}

    /// Up to a blank, or between double quotes. Empty at the end.
    std::string Optional() {
        // std::quoted drops the quotes and resolves backslash escapes inside them, so "a b" is one
        // word of three characters. At the end of the line the extraction fails and the word stays
        // empty.
        std::string word;
        mRest >> std::quoted(word);
        return word;
    }

    std::string Next() {
        std::string word = Optional();
        // An empty pair of quotes also counts as a missing word.
        if (word.empty()) throw DriveError("the command needs more words");
        return word;
    }

    std::string Rest() {
        // Only a leading quote asks for unquoting. Otherwise the remainder is taken as it stands,
        // with its inner blanks and quotes, so text with blanks in it needs no quoting.
        if ((mRest >> std::ws).peek() == '"') return Optional();
        return {std::istreambuf_iterator<char>(mRest), {}};
    }

    template <class T>
    T NextOr(T fallback) {
        // An absent word gives the fallback, while a word that is there has to parse as T.
        const std::string word = Optional();
        return word.empty() ? fallback : Parsed<T>(word);
    }

private:
    std::istringstream mRest;
};

BOOST_DEFINE_ENUM_CLASS(Motion, Down, Move, Up)

void RawTouch(Driver& driver, Words& words) {
    // Indexed by Motion, so the two must keep the same order.
    constexpr TouchPhase Phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    const auto motion = Parsed<Motion>(words.Next());
    const int finger = Parsed<int>(words.Next());
    // Braces evaluate from left to right, so x is read before y. Both are fractions of the screen:
    // at 1000 by 500 pixels, "0.5 0.2" touches 500, 100.
    const Vec2 viewport{Parsed<float>(words.Next()), Parsed<float>(words.Next())};
    driver.Touch(Phases[int(motion)], finger, viewport * Screen::Size());
    // Touch only posts the input. Stepping here puts each touch command in a frame of its own.
    driver.Step();
}

void Until(Driver& driver, Words& words) {
    const std::string path = words.Next();
    driver.Until(path, words.NextOr(Driver::DefaultPatience));
}

void PressKey(Driver& driver, Words& words) {
    if (words.Next() != "back") throw DriveError("the only key is back");
    driver.Back();
}

void Expect(Driver& driver, Words& words) {
    // The path has to be taken first, because Rest consumes whatever is left. The comparison is
    // exact, including case and blanks.
    const std::string shown = driver.TextOf(words.Next());
    if (shown != words.Rest()) throw DriveError(fmt::format("the label shows \"{}\"", shown));
}

std::string Tree(Driver& driver, Words& words) {
    std::vector<std::string> names;
    for (const Ref<SceneObject>& child : driver.Get(words.Next())->Children())
        names.push_back(child->Name());
    return fmt::to_string(fmt::join(names, ", "));
}

/// Every label that shows below the object, by its path from there, with its text.
void CollectTexts(const SceneObject& object, const std::string& prefix, std::vector<std::string>& texts) {
    for (const Ref<SceneObject>& child : object.Children()) {
        // A hidden child cuts off its whole branch. The object that the search starts from is not
        // itself tested or listed.
        if (!child->ActiveInHierarchy()) continue;
        const std::string path = prefix + child->Name();
        if (const Ref<Label> label = child->Get<Label>()) texts.push_back(path + ": " + label->Text);
        CollectTexts(*child, path + "/", texts);
    }
}

std::string Texts(Driver& driver, Words& words) {
    std::vector<std::string> texts;
    CollectTexts(*driver.Get(words.Next()), "", texts);
    return fmt::to_string(fmt::join(texts, " | "));
}

/// What the running stage has counted, and the gold that the account holds.
std::string Score(Driver&, Words&) {
    // Stage is null outside a stage, so the question fails instead of reading through it.
    if (!Vor::Stage) throw DriveError("there is no stage");
    const VorStageStat& stat = Vor::Stage->Stat();
    return fmt::format("points {}, kills {}, civilians {}, chain {}, missed {}, gold {}", stat.Point(),
                       stat.EnemyKill(), stat.CivilianKill(), stat.ChainKillMax(), stat.MissShot(),
                       Vor::Account->TotalGold);
}

// These answer with a bare "ok". Each play makes a new Bot, so nothing the bot has noticed or
// rolled carries over from one play to the next.
const std::map<std::string_view, void (*)(Driver&, Words&)> Actions = {
    {"wait", [](Driver& driver, Words& words) { driver.Wait(Parsed<float>(words.Next())); }},
    {"until", Until},
    {"tap", [](Driver& driver, Words& words) { driver.Tap(words.Next()); }},
    {"touch", RawTouch},
    {"key", PressKey},
    {"type", [](Driver& driver, Words& words) { driver.Type(words.Rest()); }},
    {"background", [](Driver& driver, Words&) { driver.SetInBackground(true); }},
    {"foreground", [](Driver& driver, Words&) { driver.SetInBackground(false); }},
    {"expect", Expect},
    {"dev", [](Driver& driver, Words& words) { driver.Dev(words.Next()); }},
    {"play", [](Driver& driver, Words& words) { Bot(driver, words.NextOr(BotSkill::Perfect)).Play(); }},
    {"shot", [](Driver& driver, Words& words) { driver.Shot(words.Next()); }},
    {"lobby", [](Driver& driver, Words&) { Shortcuts::SkipToLobby(driver); }},
};

const std::map<std::string_view, std::string (*)(Driver&, Words&)> Questions = {
    {"active", [](Driver& driver, Words& words) { return fmt::to_string(driver.Active(words.Next())); }},
    {"text", [](Driver& driver, Words& words) { return driver.TextOf(words.Next()); }},
    {"tree", Tree},
    {"texts", Texts},
    {"score", Score},
};

/// False when the line failed.
bool Answer(Driver& driver, std::string_view line) {
    const auto print = [](std::string answer) {
        // An answer must fit on one line, so that whoever reads the output can pair answers with
        // commands. A label of two lines comes out with a blank between them.
        std::ranges::replace(answer, '\n', ' ');
        std::cout << answer << std::endl;
    };
    try {
        const std::string value = Run(driver, line);
        print(value.empty() ? "ok" : "ok " + value);
        return true;
    } catch (const std::exception& error) {
        print(fmt::format("error: {}", error.what()));
        return false;
    }
}

bool RunAll(Driver& driver, std::istream& script) {
    bool allWell = true;
    for (std::string text; std::getline(script, text);) {
        const std::string_view line = Text::Trim(text);
        // Answer runs whatever allWell holds, because &= does not short-circuit. A failed line
        // therefore fails the run without stopping the lines after it.
        if (!line.empty() && line[0] != '#') allWell &= Answer(driver, line);
    }
    return allWell;
}

} // namespace

std::string Run(Driver& driver, std::string_view line) {
    Words words(line);
    const std::string command = words.Next();
    // Questions are looked up first, so a name in both tables would be a question. Words left over
    // after the handler has taken its own are ignored.
    if (const auto question = Questions.find(command); question != Questions.end())
        return question->second(driver, words);
    const auto action = Actions.find(command);
    if (action == Actions.end()) throw DriveError("there is no command " + command);
    action->second(driver, words);
    return {};
}

// The try covers the whole body, so a driver that cannot start ends in a message and a failure
// code. Errors of single commands do not get here, as Answer catches them.
int Main(int argc, char** argv) try {
    DriverOptions options;
    std::string scriptFile;
    CLI::App app("Plays Vorlane without a window, one command a line");
    options.AddTo(app);
    app.add_option("--seed", options.Seed, "The same seed and commands give the same game");
    app.add_option("--cut-out", options.CutOut, "Pixels that are unsafe at each side of the screen");
    app.add_flag("--jittered-clock", options.JitteredClock,
                 "Frames of 1/144 s to 1/8 s of wall time, each with the steps that the game would make of it");
    app.add_option("script", scriptFile, "Without one, standard input")->check(CLI::ExistingFile);
    // Returns from Main on bad arguments or a request for help, before any driver exists.
    CLI11_PARSE(app, argc, argv);

    std::ifstream file(scriptFile);
    Driver driver(options);
    const bool allWell = RunAll(driver, scriptFile.empty() ? std::cin : file);
    // Errors logged and misses recorded fail the run even when every command answered "ok".
    return allWell && Log::TakeErrors().empty() && Misses::Take().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}

} // namespace Vorlane::DriveScript

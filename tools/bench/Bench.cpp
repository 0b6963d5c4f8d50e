#include "tools/bench/Bench.h"

#include "app/dev/VorDevSwitches.h"
#include "combat/VorNpcBase.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "engine/host/FramePacer.h"
#include "engine/host/Window.h"
#include "engine/render/Display.h"
#include "stage/VorStage.h"
#include "stage/spawning/VorSpawnList.h"
#include "tools/bench/FrameMeter.h"
#include "tools/drive/Bot.h"
#include "tools/drive/Shortcuts.h"
#include "ui/VorMainUI.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

#include <time.h>
#include <unistd.h>

using namespace Flint;

namespace Vorlane::Bench {
namespace {

constexpr int RivalRushStage = 5;
constexpr int Crowd = 5;

/// Null when the frames are drawn off screen.
Flint::Window* gWindow = nullptr;
/// In a window, from the start of the process to the first frame that it showed.
std::optional<double> gFirstFrameSeconds;

std::string ReportOf(const FrameMeter& meter, std::string_view scene) {
    return meter.Report(scene, gFirstFrameSeconds);
}

/// Seconds since the system started this process.
double SecondsSinceStart() {
    std::ifstream stat("/proc/self/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the program's name, which may hold blanks, start with the state; the start time is the 20th.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int index = 0; index < 20; ++index)
        fields >> field;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9 - std::stod(field) / double(sysconf(_SC_CLK_TCK));
}

/// While the game starts up: each frame drawn, as the logo compiles the shaders, and in a window shown and paced.
void DrawStartUp(Driver& driver) {
    std::optional<Flint::FramePacer> pacer;
    if (gWindow) pacer.emplace(Host::DefaultFrameRate);
    driver.AfterStep = [&](auto) {
        Display::DrawFrame();
        if (!gWindow) return;
        gWindow->PumpEvents();
        gWindow->Present(/*verticalSync=*/false);
        if (!gFirstFrameSeconds) gFirstFrameSeconds = SecondsSinceStart();
        pacer->WaitForNextFrame();
    };
    Shortcuts::SkipToLobby(driver);
    driver.AfterStep = nullptr;
}

bool IsFieldFull() {
    const VorSpawnList& field = Vor::Stage->SpawnList();
    return std::ranges::distance(field.NpcList()) >= Crowd;
}

/// An endless run, so that the scene can be played for as long as it takes.
void StartEndlessRun(Driver& driver) {
    Shortcuts::StartStage(driver, {StageType::Ranking, StageDifficulty::Legendary});
}

std::string Lobby(Driver& driver) {
    const FrameMeter meter(driver, gWindow, [] { return true; });
    driver.Until("enough frames", [&] { return meter.HasEnough(); });
    return ReportOf(meter, "lobby");
}

/// The player waits for the field to fill and then shoots into it.
std::string Field(Driver& driver) {
    StartEndlessRun(driver);
    Vor::Stage->BulletTime().SetDisabled(true);
    const FrameMeter meter(driver, gWindow, IsFieldFull);
    while (!meter.HasEnough()) {
        driver.Until("a full field", IsFieldFull);
        Bot(driver, BotSkill::Human).PlayUntil([&] { return !IsFieldFull() || meter.HasEnough(); });
    }
    return ReportOf(meter, "field");
}

/// Bullet time on a full field, again and again, measuring the frames of one of its steps.
std::string BulletTimeStep(Driver& driver, BulletStep step, std::string_view scene) {
    StartEndlessRun(driver);
    VorBulletTime& bulletTime = Vor::Stage->BulletTime();
    const FrameMeter meter(driver, gWindow, [&] { return bulletTime.Step() == step; });
    while (!meter.HasEnough()) {
        driver.Until("a full field", IsFieldFull);
        bulletTime.RefillGauge();
        bulletTime.StartBulletTime();
        Bot(driver).PlayUntil([&] { return bulletTime.Step() == BulletStep::None; });
    }
    return ReportOf(meter, scene);
}

/// The player shoots into the field in slow motion, while the wave opens and after.
std::string Bullet(Driver& driver) {
    return BulletTimeStep(driver, BulletStep::Bullet, "bullet");
}

std::string Replay(Driver& driver) {
    return BulletTimeStep(driver, BulletStep::Replay, "replay");
}

std::string Duel(Driver& driver) {
    Shortcuts::StartStage(driver, StageId::Unpack(StageId::RushPackId(RivalRushStage, StageDifficulty::Legendary)));
    const FrameMeter meter(driver, gWindow, [] { return Vor::Stage && Vor::Stage->TimeAction(); });
    Bot(driver).PlayUntil([&] { return meter.HasEnough(); });
    return ReportOf(meter, "duel");
}

const std::map<std::string, std::string (*)(Driver&)> Scenes = {
    {"lobby", Lobby}, {"field", Field}, {"bullet", Bullet}, {"replay", Replay}, {"duel", Duel}};

} // namespace

int Main(int argc, char** argv) try {
    std::vector<std::string> scenes = {"lobby", "field", "bullet", "replay", "duel"};
    std::filesystem::path pictures;
    bool inWindow = false;
    CLI::App app("Measures Vorlane's frames at 1280x720");
    app.add_option("scenes", scenes, "Without any, all of them")->check(CLI::IsMember(Scenes));
    app.add_option("--pictures", pictures, "A folder for each scene's last frame")->check(CLI::ExistingDirectory);
    app.add_flag("--window", inWindow, "Shows the frames in a window, paced as the game paces itself");
    CLI11_PARSE(app, argc, argv);

    std::optional<Flint::Window> window;
    if (inWindow) gWindow = &window.emplace(Flint::Window::Options{.title = "vorlane-bench"});
    Driver driver;
    DrawStartUp(driver);
    driver.Dev("StageAllClear");
    Vor::MainUI->StartLobby(/*fromLogo=*/false);
    VorDevSwitches::Invincible = true;
    for (const std::string& scene : scenes) {
        std::cout << Scenes.at(scene)(driver) << std::endl;
        if (!pictures.empty()) driver.Shot(pictures / (scene + ".png"));
        if (Vor::Stage) Vor::Stage->GotoLobby();
        Shortcuts::DismissLoginPopups(driver);
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}

} // namespace Vorlane::Bench

#include "tools/bench/Bench.h"

#include "app/dev/VorDevSwitches.h"
#include "combat/VorNpcBase.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "engine/render/Display.h"
#include "stage/VorStage.h"
#include "stage/spawning/VorSpawnList.h"
#include "tools/bench/FrameMeter.h"
#include "tools/drive/Bot.h"
#include "tools/drive/Shortcuts.h"
#include "ui/VorMainUI.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace Vorlane::Bench {
namespace {

constexpr int RivalRushStage = 5;
constexpr int Crowd = 5;

bool IsFieldFull() {
    const VorSpawnList& field = Vor::Stage->SpawnList();
    return std::ranges::distance(field.NpcList()) >= Crowd;
}

/// An endless run, so that the scene can be played for as long as it takes.
void StartEndlessRun(Driver& driver) {
    Shortcuts::StartStage(driver, {StageType::Ranking, StageDifficulty::Legendary});
}

std::string Lobby(Driver& driver) {
    const FrameMeter meter(driver, [] { return true; });
    driver.Until("enough frames", [&] { return meter.HasEnough(); });
    return meter.Report("lobby");
}

/// The player waits for the field to fill and then shoots into it.
std::string Field(Driver& driver) {
    StartEndlessRun(driver);
    Vor::Stage->BulletTime().SetDisabled(true);
    const FrameMeter meter(driver, IsFieldFull);
    while (!meter.HasEnough()) {
        driver.Until("a full field", IsFieldFull);
        Bot(driver, BotSkill::Human).PlayUntil([&] { return !IsFieldFull() || meter.HasEnough(); });
    }
    return meter.Report("field");
}

std::string Replay(Driver& driver) {
    StartEndlessRun(driver);
    VorBulletTime& bulletTime = Vor::Stage->BulletTime();
    const FrameMeter meter(driver, [&] { return bulletTime.Step() == BulletStep::Replay; });
    while (!meter.HasEnough()) {
        driver.Until("a full field", IsFieldFull);
        bulletTime.RefillGauge();
        bulletTime.StartBulletTime();
        Bot(driver).PlayUntil([&] { return bulletTime.Step() == BulletStep::None; });
    }
    return meter.Report("replay");
}

std::string Duel(Driver& driver) {
    Shortcuts::StartStage(driver, StageId::Unpack(StageId::RushPackId(RivalRushStage, StageDifficulty::Legendary)));
    const FrameMeter meter(driver, [] { return Vor::Stage && Vor::Stage->TimeAction(); });
    Bot(driver).PlayUntil([&] { return meter.HasEnough(); });
    return meter.Report("duel");
}

const std::map<std::string, std::string (*)(Driver&)> Scenes = {
    {"lobby", Lobby}, {"field", Field}, {"replay", Replay}, {"duel", Duel}};

} // namespace

int Main(int argc, char** argv) try {
    std::vector<std::string> scenes = {"lobby", "field", "replay", "duel"};
    std::filesystem::path pictures;
    CLI::App app("Measures Vorlane's frames at 1280x720");
    app.add_option("scenes", scenes, "Without any, all of them")->check(CLI::IsMember(Scenes));
    app.add_option("--pictures", pictures, "A folder for each scene's last frame")->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    Driver driver;
    // The shaders are compiled while the logo shows.
    driver.AfterStep = [](auto) { Display::DrawFrame(); };
    Shortcuts::SkipToLobby(driver);
    driver.AfterStep = nullptr;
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

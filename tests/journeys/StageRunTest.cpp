/*
 * Plays whole stages of the running game through its own buttons, with a bot for the fighting, and
 * then checks what the account holds. A test launches with some stages already cleared, starts or
 * fails a stage, taps through the popups that follow and compares gold and progress with values
 * noted beforehand. The fixture's helpers carry the steps that several tests share, while the
 * globals in Vor give them the state of the stage, the player and the account. Gold has to be
 * noted after the developer command that adds it and before the step that changes it, or the
 * differences mean nothing.
 */
#include "app/model/VorGameDataExtention.h"
#include "engine/host/services/LocalAdService.h"
#include "engine/widgets/touch/TouchArea.h"
#include "stage/VorStage.h"
#include "stage/VorStageStat.h"
#include "stage/VorStageTime.h"
#include "stage/player/VorPlayer.h"
#include "tests/journeys/ModeJourney.h"
#include "ui/play/VorHudUI.h"

#include <atomic>

using namespace Flint;

namespace Vorlane {
namespace {

class StageRun : public ModeJourney {
protected:
    static inline const std::string Revival = "PopUp/Revival/Button/";

    static int FirstClearGold(int stage) {
        return VorGameDataExtention::GetStageData(*Vor::GameData, stage)->firstClearGold;
    }

    // Leaves the game at the revival popup, with stage 1 cleared and enough gold to pay. A failed
    // ASSERT here ends just this helper, not the test that called it.
    void DieInStageTwo() {
        LaunchWithProgress(1);
        game->Dev("AddGold");
        StartStory(2);
        Fight(BotSkill::Idle);
        ASSERT_TRUE(Vor::Player->IsDead());
    }

    // Also serves after a retry, where the living player belongs to a new run rather than to a
    // revived one.
    void AwaitRevival() {
        game->Until("the revival", [] { return Vor::Stage->IsPlaying() && !Vor::Player->IsDead(); });
    }

    void FightUntilAKill() {
        Bot(*game).PlayUntil([] { return Vor::Stage->Stat().EnemyKill() > 0; });
    }

    // With no argument the dialog stays open; "Retry" goes on to tap
    // PopUp/PauseDialog/Button_Retry/Icon.
    void Pause(std::string_view thenButton = {}) {
        game->Tap(Vor::Stage->Hud().GetPauseButton()->Object());
        if (!thenButton.empty()) game->Tap(fmt::format("PopUp/PauseDialog/Button_{}/Icon", thenButton));
    }
};

class StageRunOnAnyDisplay : public StageRun, public testing::WithParamInterface<bool> {};

// With the wall clock jittered, frames come at random from 1/144 s to 1/8 s apart, as on a slow or a busy machine.
TEST_P(StageRunOnAnyDisplay, AClearPaysItsGoldAndTheResultLeadsToTheNextStage) {
    LaunchWithProgress(0, {.JitteredClock = GetParam()});
    const int gold = Vor::Account->TotalGold;
    StartStory(1);
    Fight();
    AwaitResult();
    DismissResultPopups();
    EXPECT_EQ(Vor::Account->GetMaxClearedStageId(), 1);
    // Strictly more, because the gold earned in the run comes on top of the first-clear gold.
    EXPECT_GT(Vor::Account->TotalGold, gold + FirstClearGold(1));

    game->Tap(ResultRight + "Next/Background_button");
    Fight();
    AwaitResult();
    EXPECT_EQ(Vor::Account->GetMaxClearedStageId(), 2);
}

INSTANTIATE_TEST_SUITE_P(, StageRunOnAnyDisplay, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "JitteredClock" : "FixedFrames"; });

TEST_F(StageRun, GoldBuysOneRevivalAndASecondDeathEndsTheRun) {
    DieInStageTwo();
    const int gold = Vor::Account->TotalGold;
    game->Tap(Revival + "OK/Button");
    AwaitRevival();
    // The price depends on the stage, and the exact match also shows that the death itself neither
    // paid nor cost anything.
    EXPECT_EQ(Vor::Account->TotalGold,
              gold - VorGameDataExtention::GetRebirthGold(*Vor::GameData, Vor::Stage->StageId()));

    Fight(BotSkill::Idle);
    // The StageClear layer shows lost runs too: the highest cleared stage stays at 1. No second
    // offer of a revival may be on top of it.
    EXPECT_EQ(game->TopLayer(), "StageClear");
    EXPECT_EQ(Vor::Account->GetMaxClearedStageId(), 1);
}

TEST_F(StageRun, AnAdRevivesForNothingAndTheStageCanStillBeWon) {
    DieInStageTwo();
    const int gold = Vor::Account->TotalGold;
    game->Tap(Revival + "Ad_Video_Button/Button");
    // Stops one second short of the ad's end, so that a revival granted too early is caught;
    // AwaitRevival then covers the rest.
    game->Wait(AdCard::Duration - 1);
    EXPECT_TRUE(Vor::Player->IsDead());
    AwaitRevival();
    EXPECT_EQ(Vor::Account->TotalGold, gold);

    Fight();
    AwaitResult();
    EXPECT_EQ(Vor::Account->GetMaxClearedStageId(), 2);
}

TEST_F(StageRun, ADeclinedRevivalLosesTheStageAndOffersARetry) {
    DieInStageTwo();
    game->Tap(Revival + "Cancel/Button");
    AwaitResult();
    EXPECT_EQ(Vor::Account->GetMaxClearedStageId(), 1);
    EXPECT_FALSE(game->Active(ResultRight + "Next"));

    game->Tap(ResultRight + "Retry/Background_button");
    AwaitRevival();
    EXPECT_EQ(Vor::Stage->StageId().Index(), 2);
    // The retried run has its one revival again.
    EXPECT_FALSE(Vor::Stage->AlreadyRevived());
}

TEST_F(StageRun, ThePauseHoldsTheClockAndRetriesOrLeavesInMidEffect) {
    LaunchWithProgress(1);
    const std::string firstRun = StartStory(2).RunId();
    // The kill gives the first run a score, so that the zero expected after the retry shows a
    // fresh count.
    FightUntilAKill();
    Pause();
    const float elapsed = Vor::Stage->Time().Elapsed();
    game->Wait(5);
    // Exact equality is meant: not one frame may reach the stage's clock during the pause.
    EXPECT_EQ(Vor::Stage->Time().Elapsed(), elapsed);
    game->Tap("PopUp/PauseDialog/Button_Resume/Icon");
    game->Wait(1);
    EXPECT_GT(Vor::Stage->Time().Elapsed(), elapsed);

    // The shot's effects are still under way when the pause and the retry tear the stage down.
    Bot(*game).SkillShot(/*left=*/true);
    Pause("Retry");
    // The stage number stays the same on a retry, so the run id tells the runs apart. Vor::Stage
    // can be empty in between and is tested first.
    game->Until("another run", [&] { return Vor::Stage && Vor::Stage->RunId() != firstRun; });
    EXPECT_EQ(Vor::Stage->Stat().Point(), 0);

    game->Wait(0.5f);
    FightUntilAKill();
    Pause("Home");
    game->Wait(3);
    EXPECT_FALSE(Vor::Stage);
    // Neither the retried run nor the abandoned one may report a result.
    EXPECT_EQ(Requests("StageResult"), 0);
}

TEST_F(StageRun, AResultWhoseReplyIsLostIsSentAgainAndPaidOnce) {
    FlakyServer server;
    std::atomic<int> results = 0;
    server.SetTamper([&](const FlakyServer::Request& request, FlakyServer::Reply& reply) {
        // Counts the results that reach the server and cuts just the first reply, so the server
        // has already dealt with a result that the game must send again.
        if (request.path == "/StageResult") reply.cutShort = ++results == 1;
    });
    DriverOptions options;
    options.Server = server.Address();
    LaunchToLobby(options);
    game->Dev("AddGold");
    const int gold = Vor::Account->TotalGold;

    StartStory(1);
    Fight();
    game->Back();
    game->Tap("PopUp/YesNo/Button/OK/Button");
    AwaitResult();
    EXPECT_EQ(results, 2);
    EXPECT_EQ(Vor::Account->PlayCount, 1);
    // The label shows the run's own gold: with 1000 before, 200 for the first clear and 1350
    // after, it reads 150. A second payment would raise the total but not the label.
    EXPECT_EQ(game->TextOf(ResultRight + "StageClear/Reward/Reward/Gold_Label"),
              std::to_string(Vor::Account->TotalGold - gold - FirstClearGold(1)));
}

} // namespace
} // namespace Vorlane

/*
 * Plays through the user guide's lessons with a bot and checks which steps appear, in what state
 * and how often. The fixture follows an open lesson move by move, writes down each new step and
 * checks that the highlight lies on what the step speaks of; its fight helper switches between
 * playing and learning until the fight is over. The two parameterised tests run whole journeys at
 * several screen shapes, while the others drive single rules of the guide directly. Whether a
 * lesson is still due is kept in local bit flags, which tests clear to make lessons come again.
 */
#include "app/VorString.h"
#include "app/model/VorAccountEvents.h"
#include "app/model/VorGameDataExtention.h"
#include "app/storage/VorLocalData.h"
#include "combat/enemies/VorEnemy.h"
#include "engine/host/Screen.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/touch/TouchArea.h"
#include "foundation/KDateTime.h"
#include "stage/VorStage.h"
#include "stage/spawning/VorSpawnList.h"
#include "tests/journeys/ModeJourney.h"
#include "ui/VorMainUI.h"
#include "ui/framework/VorUIManager.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorHudUI.h"
#include "ui/play/VorPopupUI.h"
#include "ui/play/VorRushModeUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using enum LocalBitFlags;
using Condition = VorUserGuide::ResumeCondition;
using testing::Contains;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;

const std::string Message = "/Widgetry/TopMostLayer/Guide/GuideMsg/Text";
const std::string Hand = "/Widgetry/TopMostLayer/Tutorial_Guide";

/// What each step's highlight must hold, for those that speak of a widget.
const std::map<std::string, std::string> Subjects = {
    {"StoryModeButton", "MainUI/Anchor_Left/StoryMode"},
    {"RushModeButton", "MainUI/Anchor_Left/RushMode"},
    {"SelectStage", "StoryMode/StageList/Stage_Easy/Stage_Button_01"},
    {"EnemyKill", "Hud/Top_Info/Point"},
    {"Exemption", "Hud/Top_Info/MissShotCover"},
    {"SkillShot", "Hud/Bottom_Info/Skill Shot"},
    {"BulletTime", "Hud/Bottom_Info/Bullet Time"},
    {"Upgrades_Attack", "StageClear/Anchor_Left/Upgrade"},
    {"RankingMode", "RankingMode/Anchor_Left/Ranking"},
    {"Difficulty", "RankingMode/Select_Difficulty"},
    {"ChallengeMode_Overall2", "RushMode/Anchor_Right/Character"},
    {"SelectRush", "RushMode/StageList/Stage_Button_01"},
};

/// Does what the guide asks and keeps a list of its steps. With VORLANE_PICTURES naming a folder, it draws each.
class GuideJourney : public ModeJourney, public testing::WithParamInterface<ScreenShape> {
protected:
    static bool IsOpen() { return !Vor::UserGuide->GuideClosed(); }

    // A step with text goes by its message, and one without by the condition that it waits for.
    // Any condition not listed comes out as "Upgrade", so a new wordless step needs a case here to
    // be told apart.
    static std::string StepName() {
        if (!Vor::UserGuide->MessageId().empty()) return Vor::UserGuide->MessageId();
        switch (Vor::UserGuide->Condition()) {
        case Condition::StoryModeButton: return "StoryModeButton";
        case Condition::RushModeButton: return "RushModeButton";
        case Condition::SelectStage: return "SelectStage";
        case Condition::SelectRush: return "SelectRush";
        default: return "Upgrade";
        }
    }

    // With its flag off, a lesson counts as not yet given and may open again.
    static void Forget(std::initializer_list<LocalBitFlags> flags) {
        for (const LocalBitFlags flag : flags)
            LocalBitFlagsExt::Set(flag, false);
    }

    /// Follows the lesson that is open or about to open, and any that it leads straight into.
    void Learn() {
        // A limit on moves over the whole call, chained lessons included, so that a step the bot
        // can't satisfy fails with its name instead of looping forever.
        constexpr int MostMoves = 40;
        game->Until("a lesson", IsOpen);
        std::string step;
        for (int moves = 0; IsOpen(); ++moves) {
            if (moves == MostMoves) throw DriveError("stuck in " + step);
            game->Wait(0.85f);
            // The lesson may close by itself during the wait, and then there is no step left to
            // name or follow.
            if (!IsOpen()) break;
            // Puts the current name into step and compares the old one with it, so a step that
            // takes several moves is noted only on the first. The picture below is drawn on each
            // move all the same.
            if (std::exchange(step, StepName()) != StepName()) Note(step);
            Draw(step);
            Bot(*game).FollowGuide();
        }
    }

    void FightAndLearn() {
        // The stage pointer is tested before it is used, since there may be no stage yet while the
        // screens change.
        game->Until("the fight", [&] { return game->TopLayer() == "Hud" && Vor::Stage && Vor::Stage->IsPlaying(); });
        Bot bot(*game);
        // Each round plays until a lesson opens and then learns it. When playing stops with no
        // lesson open, the fight has ended and so does the loop.
        for (bot.PlayUntil(IsOpen); IsOpen(); bot.PlayUntil(IsOpen))
            Learn();
    }

    void WinStory(int stage) {
        FightAndLearn();
        AwaitResult();
        // Compares with the highest stage cleared so far, so stages must be won in rising order. A
        // failed assertion leaves only this method, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(Vor::Account->GetMaxClearedStageId(), stage);
        // After that stage the popups stay open, for the caller to look at.
        if (stage != VorUserGuide::RankingEnabledStageId) DismissResultPopups();
    }

    void GoHome() {
        game->Tap(ResultLeft + "Home/Background_button");
        game->Until("MainUI");
        game->Wait(1);
    }

    // In the order of their appearance, with a step that comes again listed again, so tests can
    // check both order and repeats.
    std::vector<std::string> steps;

private:
    void Note(const std::string& step) {
        steps.push_back(step);
        const Rect hole = game->Get(Bot::GuideHole)->Get<TouchArea>()->ScreenRect();
        if (const auto subject = Subjects.find(step); subject != Subjects.end()) {
            // The widget's position is turned into screen pixels, the space of the highlight's
            // rectangle. It must lie inside the highlight and within 10 pixels of its middle from
            // side to side; its height is free.
            const Vec2 point = WidgetCamera::Current()->ToScreen(game->Get(subject->second)->Position());
            EXPECT_TRUE(hole.Contains(point)) << step;
            EXPECT_NEAR(point.x, hole.Center().x, 10) << step;
        }
        // Only set while a lesson points at an enemy. The point tested is raised by Axis::Up from
        // the enemy's position, so the highlight must hold the body and not just the ground under
        // it.
        if (const Ref<VorEnemy>& enemy = Vor::UserGuide->KillGuideEnemy())
            EXPECT_TRUE(hole.Contains(Vor::Stage->Hud().WorldToScreen(enemy->Position() + Axis::Up))) << step;
    }

    // The running number keeps pictures of the same step from overwriting each other and sorts
    // them in playing order, as in "Wide_SelectStage_002.png".
    void Draw(const std::string& step) {
        if (const char* folder = std::getenv("VORLANE_PICTURES"))
            game->Shot(fmt::format("{}/{}_{}_{:03}.png", folder, GetParam().name, step, ++mPictures));
    }

    int mPictures = 0;
};

// One account goes through the whole test, so each part needs the progress and the open screen
// that the part before it left.
TEST_P(GuideJourney, LeadsANewPlayerFromTheLogoToStageNineTheRushAndTheRanking) {
    const std::string next = ResultRight + "Next/Background_button";
    Launch(GetParam().Options());
    DismissLoginPopups();
    Vor::GameData->StageVideoPopupRatio.clear();
    // Before the first lesson is followed, neither Back nor a tap on another button may lead away
    // from it.
    game->Back();
    EXPECT_EQ(game->TopLayer(), "MainUI");
    EXPECT_THROW(game->Tap("MainUI/Anchor_Left/Shop"), DriveError);
    Learn();
    for (int stage = 1; stage <= 3; ++stage) {
        ASSERT_NO_FATAL_FAILURE(WinStory(stage));
        game->Tap(next);
    }
    // Kept out of the loop because the next thing here is a lesson on the result screen, not a tap
    // on the button for the next stage.
    ASSERT_NO_FATAL_FAILURE(WinStory(4));

    Learn();
    // The guided press ends the lesson before the server has answered it.
    game->Wait(1);
    EXPECT_EQ(game->TopLayer(), "Upgrade");
    EXPECT_EQ(Vor::Account->PlayerAdvances.size(), 1);
    game->Back();
    // Back from the upgrade screen the guide goes on, and its steps lead straight into a rush,
    // which is why a fight follows without any stage being chosen here.
    Learn();
    FightAndLearn();
    EXPECT_EQ(Vor::Stage->StageId().Type(), StageType::Rush);
    AwaitResult();
    GoHome();
    DismissLoginPopups();

    Open("StoryMode");
    game->Tap("StoryMode/StageList/Stage_Easy/Stage_Button_05/Background");
    for (int stage = 5; stage <= 7; ++stage) {
        ASSERT_NO_FATAL_FAILURE(WinStory(stage));
        game->Tap(next);
    }
    ASSERT_NO_FATAL_FAILURE(WinStory(8));
    // Waits for a message popup, checks that it carries the guide's text of that id, and closes
    // it. Since each call closes its popup, calls in a row check the order in which messages come.
    const auto refuse = [&](std::string_view guideId) {
        game->Wait(1.5f);
        ASSERT_EQ(game->TopLayer(), "PopUp") << guideId;
        EXPECT_EQ(Vor::UIManager->GetLayer<VorPopupUI>()->Message, Vor::String->Guide(guideId));
        game->Back();
    };
    // Popups of other types may lie before the first message. They are closed one by one, and the
    // loop stops at the message without closing it.
    while (game->TopLayer() == "PopUp" && Vor::UIManager->GetLayer<VorPopupUI>()->Type != PopupType::Message) {
        game->Back();
        game->Wait(0.5f);
    }
    refuse("RankingModeReady");
    refuse("StoreReview");
    game->Tap(next);
    // The tap on the button has already asked for stage 9, so once this message is closed the
    // fight starts without another tap.
    refuse("StageMode_Death_Popup");
    ASSERT_NO_FATAL_FAILURE(WinStory(9));
    GoHome();

    Open("Challenge");
    Learn();
    // The second visit shows that the lesson isn't given again once learnt.
    game->Back();
    game->Wait(1);
    Open("Challenge");
    EXPECT_FALSE(IsOpen());

    // Neither the order nor further steps matter here. The loop after it then demands that no
    // step, listed or not, came twice.
    EXPECT_THAT(steps, IsSupersetOf({"StoryModeButton", "SelectStage", "EnemyAppear", "EnemyKill", "Exemption", "Npc",
                                     "SkillShot", "BulletTime", "EnemyBalance", "EnemyTanker", "Upgrades_Attack",
                                     "Upgrade", "RushModeButton", "ChallengeMode_Overall", "ChallengeMode_Overall2",
                                     "SelectRush", "RankingMode", "Difficulty"}));
    for (const std::string& step : steps)
        EXPECT_THAT(steps, Contains(step).Times(1));
}

TEST_P(GuideJourney, TeachesTheBossesTheDuelAndTheRescueOnce) {
    LaunchWithProgress(8, GetParam().Options());
    Forget({Guide_EnemyCyborg, Guide_EnemyAPC, Guide_EnemyBoss, Guide_APC_Attack, Guide_Boss_Attack,
            Guide_APC_SkillShot, Guide_HostageAction, Guide_Speed_Hostage, Guide_Boss_Hostage, Guide_Boss_Tap,
            Guide_Boss_Slide});
    for (const int rush : {2, 3, 4, 5}) {
        // Each round starts from a reset rush, so that the runs before it don't count against it.
        game->Dev("ResetRush");
        StartStage(StageId::Unpack(StageId::RushPackId(rush, StageDifficulty::Normal)));
        // A boss that is shot at once would never get to show his attack.
        if (rush >= 4) {
            // Learn waits for a lesson and never shoots on its own account, which leaves the boss
            // alive until the flag of his attack lesson is set. Rush 4 waits for the APC's flag
            // and rush 5 for the Boss's.
            while (LocalBitFlagsExt::IsOff(rush == 4 ? Guide_APC_Attack : Guide_Boss_Attack))
                Learn();
        }
        FightAndLearn();
        AwaitResult();
        DismissResultPopups();
        GoHome();
    }
    // Demands exactly these steps over all four rushes, each once and in any order, so a lesson
    // repeated in a later rush fails the test.
    EXPECT_THAT(steps,
                UnorderedElementsAre("EnemyCyborg", "ChallengeMode_RescueHostages_01", "ChallengeMode_RescueHostages_A",
                                     "EnemyAPC", "ChallengeMode_ArmoredForces_02", "ChallengeMode_ArmoredForces_03",
                                     "EnemyBoss", "ChallengeMode_ShowDown_03", "ChallengeMode_ShowDown_07",
                                     "ChallengeMode_ShowDown_08", "ChallengeMode_ShowDown_Hostage"));
}

INSTANTIATE_TEST_SUITE_P(On, GuideJourney,
                         testing::Values(ScreenShape{"Wide", 1280, 720, 0}, ScreenShape{"Tablet", 1024, 768, 0},
                                         ScreenShape{"CutOut", 1560, 720, 60}),
                         [](const auto& each) { return each.param.name; });

using Guide = GuideJourney;

// The second run of each mission must teach the same lessons as the first, so having seen them
// once must not silence them. The list is emptied before each run and compared whole, order
// included.
TEST_F(Guide, TeachesADailyMissionAnewInEveryRun) {
    const std::pair<int, std::vector<std::string>> missions[] = {
        {2, {"BulletTime_Daily"}},
        {3, {"SkillShot_Daily"}},
        {4, {"ChallengeMode_RescueHostages_01", "ChallengeMode_RescueHostages_A"}},
        {5, {"ChallengeMode_ArmoredForces_02", "ChallengeMode_ArmoredForces_03"}},
    };
    LaunchWithProgress(1);
    for (const auto& [mission, lessons] : missions) {
        for (int run = 0; run < 2; ++run) {
            steps.clear();
            StartStage({StageType::Mission, mission});
            // The missions' gunmen fire too soon for a player who only waits for the lesson.
            for (Bot bot(*game); steps.size() < lessons.size();) {
                bot.PlayUntil(IsOpen);
                Learn();
            }
            // Gives a surplus lesson time to open before its absence is checked.
            game->Wait(1);
            EXPECT_FALSE(IsOpen());
            EXPECT_EQ(steps, lessons);
            Vor::Stage->GotoLobby();
            game->Wait(1);
        }
    }
}

TEST_F(Guide, HoldsTheStageAndTurnsItsPagesOnlyAfterAMomentToRead) {
    LaunchToLobby();
    const VorStage& stage = StartStory(1);
    Vor::UserGuide->PauseAndGuide({.Anchor = Vec2(0.5f), .MessageId = "RankingMode", .Delay = 0.5f});
    // Returns the text as it stands just after the tap. The tap after 0.8 seconds comes too early
    // and leaves the first page up; the one 0.3 seconds later turns it.
    const auto tapAfter = [&](float seconds) {
        game->Wait(seconds);
        game->TapAt(Bot::PointOnGround());
        return game->TextOf(Message);
    };
    EXPECT_EQ(tapAfter(0.8f), Vor::String->Guide("RankingMode"));
    EXPECT_EQ(tapAfter(0.3f), Vor::String->Guide("RankingMode_1"));
    game->Back();
    // Back must neither end the lesson nor pause the game on top of it. The next tap then closes
    // the last page and frees the stage.
    EXPECT_TRUE(stage.FreezedByGuide() && !stage.IsPaused());
    tapAfter(0);
    EXPECT_FALSE(IsOpen() || stage.FreezedByGuide());
}

TEST_F(Guide, EndsAStepWithoutTextAtATouchAndNeverLeavesAHandOrAStepBehind) {
    LaunchToLobby();
    VorStage& stage = StartStory(1);
    Vor::UserGuide->PauseAndGuide({.Anchor = Vec2(0.5f)});
    // Two hands are asked for in a row, so that a first one not removed by the second would still
    // be found after the touch.
    Vor::UserGuide->ShowHandGuide({}, "Dodge");
    Vor::UserGuide->ShowHandGuide({}, "SkillShot");
    game->Wait(0.6f);
    game->TapAt(Bot::PointOnGround());
    game->Step();
    EXPECT_FALSE(IsOpen() || game->Find(Hand));

    // This step waits for a dodge that never comes, so only the end of the stage can close it and
    // take its highlight away.
    Vor::UserGuide->PauseAndGuide({.Anchor = Vec2(0.5f), .Until = Condition::Dodge});
    stage.FinishStage(true);
    EXPECT_FALSE(IsOpen() || game->Active(Bot::GuideHole));
}

TEST_F(Guide, AStepChangesOnlyWhatItOpensAndTheFirstBodyToFadeTakesOverAnyLesson) {
    LaunchToLobby();
    StartStory(1);
    game->Until("an enemy", [] { return !Vor::Stage->SpawnList().EnemyList().empty(); });
    Vor::UserGuide->PauseAndGuide({.Anchor = Vec2(0.5f), .Until = Condition::Dodge});
    Vor::UserGuide->ShowHandGuide({}, "Dodge");
    // Opened over a step that is still waiting and without a hand of its own, so the hand already
    // shown must stay.
    Vor::UserGuide->PauseAndGuide({.Anchor = Vec2(0.3f), .Until = Condition::BossTap});
    EXPECT_TRUE(game->Find(Hand)) << "as a chained step, which shows its own hand if it has one";

    Forget({Guide_EnemyKill});
    // Called directly, as if a body had just faded, while a step still waits for something else.
    // The kill lesson must replace both its message and its condition.
    Vor::UserGuide->OnKillEnemy(*Vor::Stage->SpawnList().EnemyList().front(), /*afterDeathAnim=*/true);
    EXPECT_EQ(Vor::UserGuide->MessageId(), "EnemyKill");
    EXPECT_EQ(Vor::UserGuide->Condition(), Condition::Touch);
}

TEST_F(Guide, LetsGoOfTheRushScreenWhenTheServerIsAway) {
    LaunchToLobby();
    // Makes the lesson on the rush screen due again, so that it would open if the failed request
    // didn't stop it.
    Forget({Guide_RushModeButton});
    game->StopServer();
    Open("RushMode");
    game->Until("PopUp");
    EXPECT_FALSE(IsOpen());
}

TEST_F(Guide, CountsLessonsAsGivenByTheStoryProgressOfALogin) {
    LaunchWithProgress(4);
    // The login must set again the flags of lessons that a player at stage 4 has behind him.
    // Ranking comes later in the story and stays off, and the lesson on the rush button is still
    // to be given, so the guide waits for it.
    Forget({Guide_SkillShot, Guide_BulletTime, Guide_RushMode, Guide_RankingMode, Guide_RushModeButton});
    LogInAgain();
    DismissLoginPopups();
    using LocalBitFlagsExt::IsOn;
    EXPECT_TRUE(IsOn(Guide_SkillShot) && IsOn(Guide_BulletTime) && IsOn(Guide_RushMode));
    EXPECT_FALSE(IsOn(Guide_RankingMode));
    EXPECT_EQ(Vor::UserGuide->Condition(), Condition::RushModeButton);
}

TEST_F(Guide, BadgesComeAndGo) {
    LaunchToLobby();
    VorAccount& account = *Vor::Account;
    // Captures by value, since the action is called long after this helper's parameters are gone.
    const auto flag = [](LocalBitFlags which, bool value) { return [=] { LocalBitFlagsExt::Set(which, value); }; };
    const auto rush = [](RushInfo info) {
        return [=] { VorRushModeUI::LastRushInfo = std::make_shared<RushInfo>(info); };
    };
    const int today = KDateTime::DateNum();
    const int achievement = FindRow(Vor::GameData->AchievementData, [](const auto& row) {
                                return row.rewardType != AchievementReward::None;
                            })->id;

    // Each row names a badge, an action that must make it appear and one that must make it go.
    const std::tuple<std::string, Action, Action> badges[] = {
        {"Anchor_Left/Shop/Icon_Notification", [&] { account.AdShownTime = 0; },
         [&] { account.AdShownTime = KDateTime::Now(); }},
        // More steps than the datasheet has.
        {"Anchor_Right/System/Achieve/Icon_Notification", [&] { account.Achievements[achievement] = 200; },
         [&] { account.Achievements = {{achievement, AchievementStepInfo{200, 100}.Pack()}}; }},
        {"Anchor_Left/Upgrade/Icon_Notification", [&] { account.TotalGold = 5000; }, [&] { account.TotalGold = 0; }},
        {"Anchor_Left/StoryMode/Icon_Notification", flag(Guide_StageMode, false), flag(Guide_StageMode, true)},
        {"Anchor_Left/Challenge/Ranking", flag(Guide_RankingMode, true), flag(Guide_RankingMode, false)},
        {"Anchor_Left/Challenge/Icon_Lock", flag(Guide_RankingMode, false), flag(Guide_RankingMode, true)},
        {"Anchor_Left/Challenge/Icon_Notification", flag(Guide_RankingButtonNoti, false),
         flag(Guide_RankingButtonNoti, true)},
        {"Anchor_Left/RushMode/Icon_Lock", flag(Guide_RushMode, false), flag(Guide_RushMode, true)},
        {"Anchor_Left/RushMode/Icon_Notification", rush({today, {}, 1, {8, 16}}), rush({today, {}, 2, {8, 16}})},
        {"Anchor_Left/RushMode/Icon_Notification", rush({today - 1, {"PC_Male"}, 0, {8}}),
         rush({today, {"PC_Male"}, 0, {8}})},
    };
    // The rows share one account and run in order, each leaving its last state to the next: the
    // lock's row leaves Guide_RankingMode on for the ranking notification after it. Every badge is
    // seen shown first and then hidden, so one that never changes fails either way.
    for (const auto& [path, come, go] : badges) {
        for (const bool shown : {true, false}) {
            shown ? come() : go();
            // Tells the screen that local data has changed; the actions above only write the
            // values.
            VorAccountEvents::FireLocalUpdate();
            EXPECT_EQ(game->Active("MainUI/" + path), shown) << path;
        }
    }

    account.AdShownTime = 0;
    // No update is fired this time, so the badge must appear by itself within the time limit.
    game->Until("MainUI/Anchor_Left/Shop/Icon_Notification", 11);

    for (const bool waiting : {false, true}) {
        account.TotalGold = waiting ? 5000 : 0;
        account.Achievements = {{achievement, waiting ? 200 : 0}};
        for (const std::string screen : {"StoryMode", "RushMode"}) {
            Open(screen);
            EXPECT_EQ(game->Active(screen + "/Anchor_Right/Setting/Achieve_Button/Icon_Notification"), waiting);
            if (screen == "StoryMode")
                EXPECT_EQ(game->Active("StoryMode/Anchor_Left/Upgrade_Button/Icon_Notification"), waiting);
            game->Back();
            game->Wait(1);
        }
    }

    const Ref<SceneObject> sale = game->Get("MainUI/Anchor_Left/Shop/Sale");
    // Asks for the sign's own switch, not whether it can be seen, so a main screen hidden behind
    // the shop can't make the check below pass.
    EXPECT_TRUE(sale->ActiveSelf());
    Open("Shop");
    EXPECT_FALSE(sale->ActiveSelf());
}

} // namespace
} // namespace Vorlane

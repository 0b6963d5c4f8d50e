/*
 * Plays the story, daily mission, ranking and rush modes through their screens, and checks what is
 * shown against the account, the game data and the number of requests the server has seen. The
 * fixtures turn pages, rows and slots into object paths and wrap the gestures, while ModeJourney
 * supplies the launch, the fights and the store. Many tests change the account or the offers
 * directly in the game, which has to happen after the launch and before the screen concerned is
 * opened. One test needs no game at all and calls the choice of the daily mission directly.
 */
#include "app/VorString.h"
#include "app/model/VorGameDataExtention.h"
#include "app/storage/VorLocalData.h"
#include "engine/host/services/LocalAdService.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/KDateTime.h"
#include "foundation/KExtenstion.h"
#include "stage/VorStage.h"
#include "stage/VorStageGoal.h"
#include "stage/player/VorPlayer.h"
#include "tests/journeys/ModeJourney.h"
#include "ui/VorDailyMissionUI.h"
#include "ui/VorMainUI.h"
#include "ui/framework/VorUIManager.h"
#include "ui/play/VorRankingModeUI.h"
#include "ui/play/VorRushModeUI.h"

#include <set>

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using KExtenstion::ToCommaString;
using testing::ElementsAre;

// The story screen, the offer of an ad, and the result

class StoryScreen : public ModeJourney {
protected:
    // The number is padded to two digits and the slash stays at the end for the caller to append
    // to: Normal and 9 give StoryMode/StageList/Stage_Normal/Stage_Button_09/.
    static std::string Card(std::string_view page, int stage) {
        return fmt::format("StoryMode/StageList/Stage_{}/Stage_Button_{:02}/", page, stage);
    }

    // Pages lie side by side, 1280 apart: 0 is the first, -1280 the second and -2560 the third.
    float ListOffset() { return game->Get("StoryMode/StageList")->LocalPosition().x; }

    // The pause lets the list settle on a page, since the tests compare its offset exactly.
    void DragBy(float x) {
        game->Drag({640, 40}, {640 + x, 40});
        game->Wait(0.5f);
    }

    // Call it after LaunchWithProgress, which clears these offers. A ratio of 1 takes chance out
    // of the test, and `ids` is a list separated by commas.
    static void AlwaysOffer(const std::string& ids) {
        Vor::GameData->StageVideoPopupRatio["Staging_Easy"] =
            std::make_shared<VorGameData::StageVideoPopupRatioT>("Staging_Easy", 1.f, ids);
    }
};

TEST_F(StoryScreen, OpensOnTheNextStageAndPagesByArrowsAndLongDrags) {
    LaunchWithProgress(8);
    Open("StoryMode");
    // Eight stages are cleared, so the list opens on the page of stage 9, the second one. Stage 10
    // is still closed, and tapping it throws.
    EXPECT_EQ(ListOffset(), -1280);
    EXPECT_TRUE(game->Active(Card("Normal", 9) + "StageLabel/Stage_Num/Sight"));
    EXPECT_THROW(game->Tap(Card("Normal", 10) + "Background"), DriveError);

    // From the second page, a drag of 120 is too short and springs back, one of 300 turns the
    // page, a further one is stopped by the last page, and one to the right returns to the second.
    for (const auto& [drag, offset] : {std::pair{-120, -1280}, {-300, -2560}, {-300, -2560}, {300, -1280}}) {
        DragBy(float(drag));
        EXPECT_EQ(ListOffset(), offset) << drag;
    }
    game->Tap("StoryMode/Anchor_Left/Arrow_L");
    game->Wait(0.5f);
    EXPECT_EQ(ListOffset(), 0);
    EXPECT_FALSE(game->Active("StoryMode/Anchor_Left/Arrow_L"));
}

TEST_F(StoryScreen, ReplaysAStageClearedWithoutPointsAndStartsItPlainWhenNoBonusExists) {
    LaunchWithProgress(3);
    // The record stays in place with zero points, so a stage must count as cleared by having a
    // record and not by its points.
    Vor::Account->Records[2].Point = 0;
    AlwaysOffer("no_such_bonus");
    Open("StoryMode");
    game->Tap(Card("Easy", 2) + "Background");
    // The short limit is part of the test: an offer on the screen would wait for a tap and keep
    // the stage from starting.
    game->Until("the stage", [] { return bool(Vor::Stage); }, 2);
    EXPECT_EQ(Vor::Stage->StageId().Index(), 2);
}

TEST_F(StoryScreen, AnAdBeforeTheStageBringsItsBonusAndOneAfterItDoublesTheGold) {
    LaunchWithProgress(1);
    // The first id matches no bonus and the second follows a space; the stage must still start
    // with gold.
    AlwaysOffer("unknown, gold");
    Open("StoryMode");
    game->Tap(Card("Easy", 2) + "Background");
    game->Wait(0.5f);
    game->Tap("PopUp/AdsVideo/Ad_Video_Button/Button");
    Fight();
    EXPECT_EQ(Vor::Stage->StartInfo().VideoAdsId, "gold");

    // A tap hurries all but the first pause and the bullets.
    const float start = Time::Now();
    game->TapAt({900, 400});
    AwaitResult();
    EXPECT_LT(Time::Now() - start, 2.5f);

    const std::string reward = ResultRight + "StageClear/Reward/Reward/";
    const int paid = Vor::Account->TotalGold;
    // The account holds no gold before this stage, so the total is what the stage paid. The reward
    // for a first clear is taken off because the ad does not double it: had 500 been paid with 200
    // of them for the first clear, the ad would add 300 and make 800.
    const int earned = paid - VorGameDataExtention::GetStageData(*Vor::GameData, 2)->firstClearGold;
    EXPECT_EQ(game->TextOf(reward + "Bonus_Label"), "+50%");
    EXPECT_EQ(game->TextOf(reward + "Gold_Label"), ToCommaString(earned));

    game->Tap(reward + "Ad_Video_Button/Button");
    // The label appears after the ad has run its length, so the limit is that length and three
    // seconds more.
    game->Until(reward + "AdsGold_Label", AdCard::Duration + 3);
    game->Wait(3);
    EXPECT_EQ(game->TextOf(reward + "AdsGold_Label"), "+ " + ToCommaString(earned));
    EXPECT_EQ(game->TextOf(ResultLeft + "Gold/Label"), ToCommaString(paid + earned));

    // The bonus does not carry over to the next stage.
    game->Tap(ResultRight + "Next/Background_button");
    game->Wait(0.5f);
    // The ratio is still 1, so the next stage brings an offer as well, which is declined here.
    game->Tap("PopUp/AdsVideo/Cancel/Button");
    game->Until("the next stage", [] { return Vor::Stage->StageId().Index() == 3; });
    EXPECT_EQ(Vor::Stage->StartInfo().VideoAdsId, "");
}

TEST_F(StoryScreen, TheBackKeyLeavesTheResultInTheMiddleOfItsSequence) {
    LaunchWithProgress(1);
    StartStory(2);
    Fight();
    // AwaitResult is left out on purpose: it would wait for the end of the sequence, and the key
    // has to arrive while it is still running.
    game->Wait(1.8f);
    game->Back();
    game->Wait(3);
    EXPECT_EQ(game->TopLayer(), "MainUI");
    EXPECT_FALSE(Vor::Stage);
}

// Daily missions

TEST(DailyMission, EachAccountGoesThroughAllOfThemInAnOrderOfItsOwn) {
    RowList<VorDailyMissionUI::Mission> missions;
    for (int id = 1; id <= 5; ++id)
        missions.emplace_back(std::make_shared<VorDailyMissionUI::Mission>())->stageId = id;

    std::set<std::vector<int>> orders;
    int complete = 0;
    for (int account = 0; account < 40; ++account) {
        std::vector<int> order;
        // Five days in a row, as many as there are missions, so an account that starts a fresh
        // round on the first day meets all five.
        for (int day = 9000; day < 9005; ++day) {
            const std::string id = fmt::format("account{}", account);
            order.push_back(VorDailyMissionUI::MissionOfTheDay(missions, id, day * KDateTime::SecondsInDay)->stageId);
        }
        // Adds 1 for an account whose five days brought five different missions; a repeated
        // mission makes the set smaller than the list.
        complete += std::set(order.begin(), order.end()).size() == missions.size();
        orders.insert(order);
    }
    // The rest were reshuffled within those days.
    EXPECT_GT(complete, 20);
    // If the account's id had no part in the choice, all accounts would share one order and the
    // set would hold a single entry.
    EXPECT_GT(orders.size(), 10u);
}

// The parameter is the id of the mission.
class Mission : public ModeJourney, public testing::WithParamInterface<int> {};

TEST_P(Mission, IsOfferedAtTheLoginPlayedAndPaidOnceADay) {
    LaunchWithProgress(1);
    // Chosen before the login, because the offer comes up as the lobby starts.
    VorDailyMissionUI::DevSelectedMissionId = GetParam();
    const int reward = VorGameDataExtention::GetDailyMissionData(*Vor::GameData, GetParam())->reward;
    LogInAgain();
    EXPECT_EQ(game->TextOf("DailyMission/Mission_Description/Reward/Gold_Label"), ToCommaString(reward));
    game->Tap("DailyMission/Mission_Description/Button_Start/Label");
    Fight();
    AwaitResult();

    // On failure, the value reached tells how far the bot got towards the goal.
    ASSERT_TRUE(game->Active(ResultRight + "Training_Clear")) << Vor::Stage->StageGoal().GetCurrentValue();
    EXPECT_EQ(game->TextOf(ResultRight + "Training_Clear/Reward/Reward/Gold_Label"), ToCommaString(reward));
    // Holds because the account starts without gold.
    EXPECT_EQ(Vor::Account->TotalGold, reward);
    EXPECT_FALSE(game->Active(ResultRight + "Next") || game->Active(ResultRight + "Retry"));

    game->Tap(ResultLeft + "Home/Background_button");
    LogInAgain();
    // The clock has not moved to another day, so the second login leads to the bare lobby with no
    // mission on top.
    EXPECT_EQ(game->TopLayer(), "MainUI");
}

INSTANTIATE_TEST_SUITE_P(Daily, Mission, testing::Values(1, 2, 3, 4, 5));

TEST_F(ModeJourney, AMissedMissionShowsItsGoalAndCanBeTriedAgain) {
    LaunchWithProgress(1);
    StartStage({StageType::Mission, 1});
    // The idle bot scores nothing, which fixes the record shown below at 0.
    Fight(BotSkill::Idle);
    AwaitResult();
    EXPECT_EQ(game->TextOf(ResultRight + "Training_Failed/Point/Record_Label"), "0");
    game->Tap(ResultRight + "Retry/Background_button");
    game->Until("the retry", [] { return Vor::Stage->StartInfo().Retry; });
}

// Ranking

class RankingScreen : public ModeJourney {
protected:
    static inline const std::string List = "RankingMode/Anchor_Left/Ranking/ScrollView";
    static inline const std::string Season = "RankingMode/Anchor_Left/Ranking/Season/";

    void SetUp() override {
        LaunchWithProgress(8);
        // This state is static and outlives a test in the same process, so it is reset before each
        // one.
        VorRankingModeUI::ResetUpdateTime();
    }

    /// From the top down.
    std::vector<Ref<SceneObject>> Rows() {
        std::vector<Ref<SceneObject>> rows = game->Get(List + "/Grid")->Children();
        // The grid has other children than rows, and rows that are switched off; neither may be
        // counted.
        std::erase_if(rows, [](const auto& row) { return row->Name() != "Item" || !row->ActiveSelf(); });
        // Larger y is higher up. The order of the children need not be the order on the screen.
        std::ranges::sort(rows, std::greater(), [](const auto& row) { return row->LocalPosition().y; });
        return rows;
    }

    static std::string TextIn(const Ref<SceneObject>& row, std::string_view path) {
        return row->Find<Label>(path)->Text;
    }

    /// Upwards for 1, which shows later ranks.
    void Flick(float direction) {
        const Vec2 middle = game->CenterOf(*game->Get(List));
        game->Drag(middle - Vec2(0, 180 * direction), middle + Vec2(0, 180 * direction));
    }

    /// Scores for a while, then falls and stays down.
    void PlayARun() {
        game->Tap("RankingMode/Button_Start/Label");
        game->Until("the fight", [] { return bool(Vor::Stage); });
        // The end is worked out once, when the lambda is made, so the run lasts 25 seconds from
        // here and the limit does not move along.
        Bot(*game).PlayUntil([end = Time::Now() + 25] { return Time::Now() > end; });
        Fight(BotSkill::Idle);
        game->Tap("PopUp/Revival/Button/Cancel/Button");
        AwaitResult();
    }

    void GoHome() {
        // Popups over the result would keep the tap from reaching the home button.
        DismissResultPopups();
        game->Tap(ResultLeft + "Home/Background_button");
        game->Wait(1);
    }
};

TEST_F(RankingScreen, ARunEntersALeaderboardOfAHundredThatPagesBothWays) {
    // Rivals 1 to 50 get 899,999 down to 899,950 points and rivals 51 to 100 get 50 down to 1. A
    // run that scores anywhere between the two groups comes 51st, so the test does not depend on
    // the exact score.
    AddRivals(StageDifficulty::Normal, 100, [](int number) { return (number <= 50 ? 900'000 : 101) - number; });
    Open("Challenge");
    PlayARun();
    EXPECT_EQ(game->TextOf(ResultRight + "RankingClear/MyRank/Current_Rank/Rank_Label"), "51");
    EXPECT_EQ(game->TextOf(ResultRight + "RankingClear/MyRank/Current_Rank/th_Label"), "st");
    GoHome();
    EXPECT_EQ(game->TextOf("MainUI/Anchor_Left/Challenge/Ranking/Global/Label"), "51");

    Open("Challenge");
    ASSERT_EQ(Rows().size(), 20u);
    // The first page is placed around the player: rank 51 at index 10 means that the 20 rows are
    // ranks 41 to 60.
    const Ref<SceneObject> mine = Rows()[10];
    EXPECT_TRUE(mine->Find("Background_MyRank")->ActiveSelf());
    EXPECT_NEAR(game->CenterOf(*mine).y, game->CenterOf(*game->Get(List)).y, 2);
    // The rivals' names begin with a colour tag, which must be shown as plain text and not be
    // obeyed.
    EXPECT_FALSE(Rows()[0]->Find<Label>("ID_Label")->Markup);

    // Paging goes on after another screen has covered this one.
    Vor::UIManager->AddLayer<VorUIBase>("TermsOfService");
    game->Back();
    game->Wait(1);

    std::set<size_t> sizes;
    for (const float direction : {1.f, -1.f}) {
        // More flicks than needed to reach either end, so those left over also show that no rows
        // are added past it.
        for (int flick = 0; flick < 24; ++flick) {
            Flick(direction);
            game->Wait(0.5f);
            sizes.insert(Rows().size());
        }
    }
    // The set sorts the sizes and drops repeats. Downwards the list grows from 20 to 61 rows,
    // ranks 41 to 101; upwards the 40 earlier ranks arrive together and make 101.
    EXPECT_THAT(sizes, ElementsAre(20, 35, 57, 61, 101));
    int rank = 0;
    // Counting along finds a missing, doubled or misplaced row where the pages were joined.
    for (const Ref<SceneObject>& row : Rows())
        EXPECT_EQ(TextIn(row, "Rank/4th"), std::to_string(++rank));

    // All of it is kept for the next visit.
    const int requests = Requests("LeaderBoard");
    game->Back();
    game->Wait(1);
    Open("Challenge");
    EXPECT_EQ(Rows().size(), 101u);
    EXPECT_EQ(Requests("LeaderBoard"), requests);
}

TEST_F(RankingScreen, APageForADifficultyNoLongerShownGoesToItsCacheOnly) {
    AddRivals(StageDifficulty::Normal, 60, [](int number) { return 1000 - number; });
    Open("Challenge");
    // Fires the button's handler directly instead of tapping, so the difficulty changes at once,
    // before a reply on its way can arrive.
    const auto turn = [&](std::string_view side) {
        game->Get(fmt::format("RankingMode/Select_Difficulty/Button_Arrow_{}", side))->Get<Button>()->Clicked();
    };
    // Visits the other difficulty and comes back, so that its list has been asked for before the
    // requests are counted.
    for (const std::string_view side : {"R", "L"}) {
        turn(side);
        game->Wait(1);
    }

    const int requests = Requests("LeaderBoard");
    game->Get(List)->Get<ScrollView>()->MoveRelative({0, 1050});
    game->Until("a request for more", [&] { return Requests("LeaderBoard") > requests; });
    // The request has reached the server but its rows are not in the list yet. Without this state
    // the test would prove nothing about a late reply.
    ASSERT_EQ(Rows().size(), 20u);
    turn("R");
    game->Wait(1);
    EXPECT_TRUE(Rows().empty());
    turn("L");
    // Read without waiting: the 15 rows that came while the other difficulty was shown are already
    // joined to the first 20.
    EXPECT_EQ(Rows().size(), 35u);
}

TEST_F(RankingScreen, ASeasonsEndBringsMailACrownAndAPlaceInTheHallOfFame) {
    AddRivals(StageDifficulty::Normal, 1, [](int) { return 900'000; });
    Open("Challenge");
    game->Tap(Season + "Button_HallOfFame/Icon");
    // No season has ended yet, so the button leads nowhere.
    EXPECT_EQ(game->TopLayer(), "RankingMode");
    PlayARun();
    GoHome();
    const int gold = Vor::Account->TotalGold;

    // A week ends the season; the login after it brings the rewards.
    Clock::Advance(std::chrono::days(7));
    LogInAgain();
    EXPECT_EQ(Vor::Account->TotalGold, gold + 2000);
    for (int mail = 0; mail < 2; ++mail) {
        EXPECT_TRUE(game->Active("PopUp/Reward")) << mail;
        game->Back();
        game->Wait(1);
    }
    DismissLoginPopups();

    Open("Challenge");
    EXPECT_EQ(game->TextOf(Season + "Title_Label"), "Season 2");
    EXPECT_TRUE(Rows().empty());
    // The player came second behind the rival's 900,000 points, hence silver here and gold on the
    // first place below.
    EXPECT_TRUE(game->Get("RankingMode/Character_Model")->Search("Crown_Silver"));

    game->Tap(Season + "Button_HallOfFame/Icon");
    game->Wait(1);
    EXPECT_EQ(game->TextOf("HallOfFame/Rank_2/Ranking Unit/ID_Label"), Vor::Account->UserInfo.Name);
    EXPECT_TRUE(game->Get("HallOfFame/Rank_1")->Search("Crown_Gold"));
    // Two accounts took part, so the third place stays empty.
    EXPECT_FALSE(game->Active("HallOfFame/Rank_3") || game->Active("HallOfFame/Anchor_Right/SeasonList/Season_Unit_4"));

    // The champions change without a slide.
    game->Tap("HallOfFame/Select_Difficulty/Button_Arrow_R");
    EXPECT_FALSE(game->Active("HallOfFame/Rank_1"));
    game->Tap("HallOfFame/Select_Difficulty/Button_Arrow_L");
    // One step is enough for the new model, and a count of 1 shows that the earlier model is not
    // left beside it.
    game->Step();
    EXPECT_EQ(game->Get("HallOfFame/Rank_1/Character_Model/ModelBase")->ChildCount(), 1);
}

TEST_F(RankingScreen, RepliesThatComeAfterTheirScreensClosedAreKeptAndDoNoHarm) {
    AddRivals(StageDifficulty::Normal, 5, [](int number) { return 1000 - number; });
    VorRushModeUI::LastRushInfo = nullptr;
    for (const bool immediate : {true, false}) {
        // One step gives the screen time to send its request; closing it right after makes the
        // reply arrive with the screen gone.
        const auto openAndClose = [&](const Ref<VorUIBase>& screen) {
            game->Step();
            screen->Close(immediate);
        };
        // Done in both rounds, so that the ranking screen asks the server again instead of relying
        // on the first round's list.
        VorRankingModeUI::ResetUpdateTime();
        openAndClose(Vor::UIManager->AddLayer<VorRushModeUI>("RushMode"));
        openAndClose(Vor::UIManager->AddLayer<VorRankingModeUI>("RankingMode"));
        Vor::MainUI->StartLobby(/*fromLogo=*/false);
        game->Wait(2);
        EXPECT_TRUE(VorRushModeUI::LastRushInfo);
    }
    game->Tap("MainUI/Anchor_Left/Challenge");
    game->Step();
    // A single step after the tap, the rows can be there only because the earlier reply was kept.
    EXPECT_EQ(Rows().size(), 5u);
}

// Rush

class RushScreen : public ModeJourney {
protected:
    static std::string Slot(int number) { return fmt::format("RushMode/StageList/Stage_Button_{:02}/", number); }
    // Heroes are counted from 0, while the slots above are counted from 1.
    static std::string Hero(int index) {
        return fmt::format("RushMode/Anchor_Right/Character/Base/Icon{}/SkinButton_Vert/", index);
    }
};

TEST_F(RushScreen, ADayIsWonByASecondHeroAfterTheFirstHasFallen) {
    LaunchWithProgress(4);
    // The second hero and the gun go into the store, and the account is then copied into the game
    // so that the rush screen knows of them at once.
    EditPlayer([](Server::Player& player) {
        player.GiveShape("PC_Female");
        player.Account.GunInventory3["Revol"] = 3;
        *Vor::Account = player.Account;
    });
    Vor::LocalData->RecentGunKey = "Revol";
    Open("RushMode");
    EXPECT_TRUE(game->Active(Slot(2) + "Lock"));
    EXPECT_FALSE(game->Active(Slot(5)));

    game->Tap(Slot(1) + "Background");
    Fight(BotSkill::Idle);
    // With another hero still standing, the fall brings an offer to continue instead of one to
    // revive.
    game->Tap("PopUp/Continue/Button/OK/Button");
    for (int slot = 1; slot <= 4; ++slot) {
        // Slot 1 is already under way: the second hero takes over in the same stage, so only the
        // later slots are tapped.
        if (slot > 1) game->Tap(Slot(slot) + "Background");
        Fight();
        AwaitResult();
        ASSERT_TRUE(game->Active(ResultRight + "RushClear")) << slot;
        EXPECT_EQ(Vor::Stage->Player()->ShapeId(), "PC_Female");
        // Compared with the slot number, so the popup must be missing after the first three slots
        // as well as present after the fourth. It has to be read before the popups are dismissed.
        EXPECT_EQ(game->Active("PopUp/ChallengeMode_AllClear"), slot == 4);
        DismissResultPopups();

        game->Tap(ResultRight + "Next/Background_button");
        game->Until(Slot(slot) + "Clear");
        game->Wait(0.5f);
        // The fallen hero stays out for the following slots too, and the second one stays
        // selected.
        EXPECT_TRUE(game->Active(Hero(0) + "Died") && game->Active(Hero(1) + "Select"));
    }
}

TEST_F(RushScreen, AHeroWhoJoinsAfterAPaidRevivalIsStillOfferedToCarryOn) {
    LaunchWithProgress(4);
    // The revival below is paid for with gold, and a new account has none.
    game->Dev("AddGold");
    Open("RushMode");
    game->Tap(Slot(1) + "Background");
    Fight(BotSkill::Idle);
    game->Tap("PopUp/Revival/Button/OK/Button");
    // Waits until the hero is up again, so that the next fight does not begin with the one who has
    // just fallen.
    game->Until("the revival", [] { return Vor::Stage->IsPlaying() && !Vor::Player->IsDead(); });
    ASSERT_TRUE(Vor::Stage->AlreadyRevived());

    // The second hero is given in the middle of the stage, after the revival has been used up. The
    // next fall must therefore offer to continue, although the stage began with a single hero.
    EditPlayer([](Server::Player& player) {
        player.GiveShape("PC_Female");
        *Vor::Account = player.Account;
    });
    Fight(BotSkill::Idle);
    game->Tap("PopUp/Continue/Button/OK/Button");
    game->Until("the second hero", [] { return Vor::Stage->IsPlaying() && !Vor::Player->IsDead(); });
    EXPECT_EQ(Vor::Stage->Player()->ShapeId(), "PC_Female");
    // The change of hero must not clear the mark of the paid revival.
    EXPECT_TRUE(Vor::Stage->AlreadyRevived());
}

TEST_F(RushScreen, NothingStartsOnceEveryHeroHasFallen) {
    LaunchWithProgress(4);
    Open("RushMode");
    game->Tap(Slot(1) + "Background");
    Fight(BotSkill::Idle);
    // The only hero has fallen and the revival is declined, which leaves nobody for the day.
    game->Tap("PopUp/Revival/Button/Cancel/Button");
    const std::string banner = ResultRight + "RushFailed/Background_YouDie";
    game->Until(ResultRight + "RushFailed");
    game->Wait(0.3f);
    // Shows that the banner is still waiting for its turn; otherwise the check after the tap would
    // pass without the tap doing anything.
    EXPECT_FALSE(game->Active(banner));
    game->TapAt({900, 400});
    // Much shorter than the wait being cut, so the banner cannot have come by itself in the
    // meantime.
    game->Wait(0.05f);
    EXPECT_TRUE(game->Active(banner)) << "a tap cuts short the wait that is under way";
    AwaitResult();

    game->Tap(ResultRight + "Retry/Background_button");
    game->Wait(1);
    game->Tap(Slot(1) + "Background");
    game->Wait(1);
    // Compared through the string table, so the wording can change without breaking the test.
    EXPECT_EQ(game->TextOf("PopUp/Message/Label"), Vor::String->Get("RushMode_NoCharacter"));
    EXPECT_FALSE(Vor::Stage);
}

} // namespace
} // namespace Vorlane

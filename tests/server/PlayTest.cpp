/*
 * Checks the rules of play and payment one test at a time: each brings Me, the fixture's player,
 * into a state with real packets or Dev commands, then compares replies and refusals with the game
 * data in Data. Expected prices and rewards are mostly read from Data, so balancing changes need
 * few edits here, while stage numbers, ids and dates are written out. Many tests rely on a new
 * account having no gold. Several also rely on the clock starting on 20260107, and advance it to
 * reach a new day or season.
 */
#include "app/model/VorGameDataExtention.h"
#include "tests/server/ServerFixture.h"

using namespace Vorlane;
using namespace KestLib;
using namespace std::chrono_literals;
using enum StageDifficulty;
using testing::ElementsAre;
using testing::Field;

TEST_F(ServerTest, TheStoryOpensStageByStageAndTheModesWithIt) {
    Me.ExpectRefusal("StageStart", C_StageStart{{ShootingMission}}, E_Stage::Locked);
    // The checks at the top of the loop run before the stage is cleared, so number - 1 stages are
    // done at that point. The rush first answers 200 at number 5, with four clears, and the
    // ranking at number 9, with eight. At 24 the next stage does not exist, so the refusal changes
    // from Locked to InvalidStage.
    for (const auto& stage : Data.StageSetData) {
        const int number = stage->stageId;
        Me.ExpectRefusal("StageStart", C_StageStart{{number + 1}},
                         number < 24 ? E_Stage::Locked : E_Stage::InvalidStage);
        EXPECT_EQ(Me.PostPacket("Rush", C_Rush{}).Status == 200, number > 4) << number;
        EXPECT_EQ(Me.PostPacket("StageStart", C_StageStart{{NormalRanking}}).Status == 200, number > 8) << number;

        // A story stage ignores the background that was asked for and uses its own asset.
        const S_StageStart start = Me.Start({.StageId = number, .BackgroundId = "BG_Other"});
        EXPECT_EQ(start.RunInfo->StartInfo.BackgroundId, stage->asset);
        // A clear reported with 0 points still pays the first clear and leaves a record above 0.
        EXPECT_EQ(Me.Finish(Client::ResultOf(start, 0)).GoldInfo.FirstClearGold, stage->firstClearGold);
        EXPECT_GT(Me.Account.Records.at(number).Point, 0);
    }
    // Nothing is bought in this test, so both the shape and the gun must come from clearing the
    // story.
    EXPECT_TRUE(Me.Account.HaveShape(Data, "PC_Nightfall") && Me.Account.HaveGun("Ghost"));
}

TEST_F(ServerTest, AStartTakesOnlyRealStagesAndOwnedEquipment) {
    // With the story cleared, a refusal below cannot come from progress, so InvalidStage has to
    // come from the id itself.
    Me.Dev({"StageAllClear"});
    for (const int stageId : {0, -1, 101, -100, 200, 211, 306, 400, INT32_MIN, INT32_MAX})
        Me.ExpectRefusal("StageStart", C_StageStart{{stageId}}, E_Stage::InvalidStage);
    Me.ExpectRefusal("StageStart", C_StageStart{{.StageId = 1, .VideoAdsId = "none"}}, E_Stage::InvalidStage);
    // Each entry holds one thing the player does not own: a shape, a gun, a background. The
    // background is tried on a ranking stage because a story stage would replace it instead of
    // refusing it.
    const StageStartInfo unowned[] = {{1, "PC_Mafia"}, {1, "", "Hammer"}, {NormalRanking, "", "", "BG_Street"}};
    for (const StageStartInfo& info : unowned)
        Me.ExpectRefusal("StageStart", C_StageStart{info}, E_Stage::Locked);

    const int hearts = Me.Start({1}).PlayerStat->heart;
    EXPECT_EQ(Me.Start({.StageId = 1, .VideoAdsId = "heart"}).PlayerStat->heart, hearts + 1);
    // A retry keeps the ad's heart without counting another ad, which is why AdsCount stays at 1
    // after two starts with "heart".
    Me.Start({.StageId = 1, .VideoAdsId = "heart", .Retry = true});
    Me.StoredAccount();
    EXPECT_EQ(Me.Account.AchieveMeasure.AdsCount, 1);
}

TEST_F(ServerTest, AResultAndItsAdPayOnceHoweverOftenTheyAreSent) {
    const C_StageResult result = Client::ResultOf(Me.Start({.StageId = 1, .VideoAdsId = "gold"}), 5000);
    Me.ExpectRefusal("StageVideo", C_StageVideoAds{result.RunId}, E_Stage::NotAvailable);
    const S_StageResult first = Me.Finish(result);
    // ExtractGold fills both variables by reference. The "gold" ad adds half of the pure gold in
    // integer division, so a pure amount of 101 would expect a bonus of 50.
    int pure = 0, bonus = 0;
    first.GoldInfo.ExtractGold(pure, bonus);
    EXPECT_EQ(pure, std::round(5000 * Data.StageMode_PointExchange.at(Tutorial)->exchangeRatio));
    EXPECT_EQ(bonus, pure / 2);
    EXPECT_TRUE(first.FirstClear);
    // The restart comes between two sends of the same result, so the repeated reply cannot come
    // from memory alone. Comparing the JSON covers every serialized field.
    Restart();
    EXPECT_EQ(KJson::ToJson(Me.Finish(result)), KJson::ToJson(first));

    // Both sends answer with the same amount, but the total below grows by it only once.
    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(Me.Send<S_StageVideoAds>("StageVideo", C_StageVideoAds{result.RunId}).Gold, pure + bonus);
    EXPECT_EQ(Me.Finish(result).Account->TotalGold, first.GoldInfo.TotalGold + pure + bonus);

    // A replay pays no first clear, and its 1000 points do not replace the best of 5000. The
    // failed run of stage 2 then pays nothing and leaves stage 1 as the highest clear.
    EXPECT_EQ(Me.Play(1, 1000).GoldInfo.FirstClearGold, 0);
    EXPECT_EQ(Me.Account.Records.at(1).Point, 5000);
    EXPECT_EQ(Me.Finish(Client::ResultOf(Me.Start({2}), 5000, /*failed=*/true)).GoldInfo.TotalGold, 0);
    EXPECT_EQ(Me.Account.GetMaxClearedStageId(), 1);
}

TEST_F(ServerTest, ImpossibleResultsAndOtherPlayersRunsAreRefused) {
    const C_StageResult honest = Client::ResultOf(Me.Start({1}), 1000);
    // Each function spoils a fresh copy of the honest result, so every refusal has a single cause.
    // The negative and INT32_MAX values test the limits; the last entry sets two counters whose
    // 32-bit sum would overflow.
    const std::function<void(C_StageResult&)> forgeries[] = {
        [](auto& result) { result.Record.Point = -1; },
        [](auto& result) { result.Record.Point = INT32_MAX; },
        [](auto& result) { result.Record.ChainKill += 1; },
        [](auto& result) { result.Record.MissShot = 1; },
        [](auto& result) { result.PlayLog.BulletTime = -1; },
        [](auto& result) { result.Record.TotalKill = result.PlayLog.SkillShot = INT32_MAX; },
    };
    for (const auto& forge : forgeries) {
        C_StageResult forged = honest;
        forge(forged);
        Me.ExpectRefusal("StageResult", forged, E_Stage::ResultRefused);
    }

    Client thief = NewPlayer();
    // The second player opens a run of the same stage, so the refusals below are due to the
    // foreign RunId and not to having no run at all.
    thief.Start({1});
    thief.ExpectRefusal("StageResult", honest, E_Stage::InvalidStage);
    thief.ExpectRefusal("StageRevival", C_StageRevival{honest.RunId, true}, E_Stage::InvalidStage);
    // The run is still open after all the refusals: a refused result must not use it up.
    EXPECT_TRUE(Me.Finish(honest).FirstClear);
}

TEST_F(ServerTest, ARunHasOneRevivalForGoldOrAnAd) {
    const std::string runId = Me.Start({1}).RunInfo->RunId;
    // Without ByAds the revival costs gold, which a new account lacks. This refusal must not spend
    // the revival, since the ad is accepted right after it.
    Me.ExpectRefusal("StageRevival", C_StageRevival{runId}, E_Stage::NotAvailable);
    Me.Send<S_StageRevival>("StageRevival", C_StageRevival{runId, /*ByAds=*/true});
    Me.ExpectRefusal("StageRevival", C_StageRevival{runId, true}, E_Stage::NotAvailable);

    Me.Dev({"AddGold"});
    const int gold = Me.Account.TotalGold;
    // A new run has its own revival, this time paid with the rebirthGold of stage 1, the first row
    // of StageSetData.
    Me.Send<S_StageRevival>("StageRevival", C_StageRevival{Me.Start({1}).RunInfo->RunId});
    EXPECT_EQ(Me.Account.TotalGold, gold - Data.StageSetData[0]->rebirthGold);
}

TEST_F(ServerTest, LevelsAreBoughtInOrderAndRaiseTheStats) {
    Me.ExpectRefusal("BuyGun", C_BuyGun{"Viper_Lv1"}, E_Gun::NotEnoughGold);
    Me.ExpectRefusal("BuyAdvance", C_BuyAdvance{"Atk_Lv1"}, E_Advance::NotEnoughGold);
    Me.Dev({"AddGold"});
    const int gold = Me.Account.TotalGold;
    Me.Send<S_BuyGun>("BuyGun", C_BuyGun{"Viper_Lv1"});
    Me.Send<S_BuyAdvance>("BuyAdvance", C_BuyAdvance{"Atk_Lv1"});
    const auto gun = Data.GunData.at("Viper_Lv1");
    const auto ability = Data.PlayerAdvanceData.at("Atk_Lv1");
    EXPECT_EQ(Me.Account.TotalGold, gold - gun->price - ability->price);
    // The gun is named without its level, and the server adds up the owned level's attack and the
    // ability's. No other attack is expected in the sum.
    EXPECT_EQ(Me.Start({1, "", "Viper"}).PlayerStat->atk, gun->addAtk + ability->addAtk);

    // In order: a level that is not a number, one already owned, one that skips Lv2, and a gun
    // that is not open yet.
    const std::pair<const char*, E_Gun> guns[] = {{"Viper_Lvx", E_Gun::InvalidGun},
                                                  {"Viper_Lv1", E_Gun::AlreadyHave},
                                                  {"Viper_Lv3", E_Gun::Locked},
                                                  {"Nova_Lv1", E_Gun::Locked}};
    for (const auto& [id, error] : guns)
        Me.ExpectRefusal("BuyGun", C_BuyGun{id}, error);
    Me.ExpectRefusal("BuyAdvance", C_BuyAdvance{"Atk_Lv1"}, E_Advance::AlreadyHave);
    // Going from level 1 to level 3 is InvalidAdvance here, while the same jump on a gun is
    // Locked.
    Me.ExpectRefusal("BuyAdvance", C_BuyAdvance{"Atk_Lv3"}, E_Advance::InvalidAdvance);
}

TEST_F(ServerTest, TheShopSellsEachThingOnceAndItsAdCoolsDown) {
    Me.ExpectRefusal("PurchaseGold", C_PurchaseGold{"pack_partners"}, E_Purchase::NotEnoughGold);
    Me.Dev({"AddGold"});
    // These must fail although there is enough gold now. pc_blossom is refused here but sold below
    // once pack_partners is bought, so the order of the next list matters.
    for (const char* id : {"nothing", "gold_3a", "gold_ads", "pc_blossom"})
        Me.ExpectRefusal("PurchaseGold", C_PurchaseGold{id}, 0);
    for (const char* id : {"pack_partners", "pc_blossom", "gun_nova"})
        Me.Send<S_Purchase>("PurchaseGold", C_PurchaseGold{id});
    EXPECT_THAT(Me.Account.ShapeInventory, ElementsAre("PC_Male", "PC_Female", "PC_Blossom"));
    EXPECT_TRUE(Me.Account.HaveMuffler() && Me.Account.HaveGun("Nova"));
    // The three purchases already brought a muffler, so muffler_1 is refused although it was never
    // bought by itself.
    for (const char* id : {"pack_partners", "muffler_1", "pack_legend"})
        Me.ExpectRefusal("PurchaseGold", C_PurchaseGold{id}, 0);

    const int gold = Me.Account.TotalGold;
    Me.ExpectRefusal("Purchase", C_Purchase{"pc_mafia"}, 0);
    Me.Send<S_Purchase>("Purchase", C_Purchase{"gold_ads"});
    // The ad is still cooling down after 9 minutes and open again after 9 + 1 = 10. The final
    // total holds exactly two bonuses, so neither refusal changed the gold.
    Flint::Clock::Advance(9min);
    Me.ExpectRefusal("Purchase", C_Purchase{"gold_ads"}, E_Purchase::AdsCool);
    Flint::Clock::Advance(1min);
    const int bonus = Me.Send<S_Purchase>("Purchase", C_Purchase{"gold_ads"}).BonusGold;
    EXPECT_EQ(Me.Account.TotalGold, gold + 2 * bonus);
}

TEST_F(ServerTest, OnlyColoursThatChangeAreCharged) {
    Me.ExpectRefusal("Customize", C_Customize{"PC_Male", {{"coat", "112233"}}}, E_Customize::NotEnoughGold);
    Me.Dev({"AddGold"});
    // A shape that is not owned, an unknown part beside a good one, a character that is not a hex
    // digit, and seven digits instead of six. One bad part refuses the whole packet.
    const C_Customize invalid[] = {{"PC_Mafia", {{"coat", "112233"}}},
                                   {"PC_Male", {{"coat", "112233"}, {"tail", "112233"}}},
                                   {"PC_Male", {{"coat", "#12233"}}},
                                   {"PC_Male", {{"coat", "1122334"}}}};
    for (const C_Customize& packet : invalid)
        Me.ExpectRefusal("Customize", packet, E_Customize::InvalidPart);

    const int gold = Me.Account.TotalGold;
    // The second colour differs only in letter case, so it counts as unchanged and the part's
    // price is taken once.
    for (const char* color : {"aabbcc", "AABBCC"})
        Me.Send<S_Customize>("Customize", C_Customize{"PC_Male", {{"coat", color}}});
    EXPECT_EQ(Me.Account.GetPartsColor("PC_Male", "coat"), "AABBCC");
    EXPECT_EQ(Me.Account.TotalGold, gold - VorGameDataExtention::GetPartCustomizingData(Data, "PC_Male", "coat")->gold);
}

TEST_F(ServerTest, AnAchievementPaysEachCompletedStepOnce) {
    constexpr int Story = 1, Credits = 11;
    Me.ExpectRefusal("Achieve", C_Achieve{Story, 1}, E_Achieve::NotCompleted);
    // The step number is checked against the achievement's own steps, so a step that does not
    // exist is told apart from one that is merely not completed.
    Me.ExpectRefusal("Achieve", C_Achieve{Story, 6}, E_Achieve::InvalidAchieve);
    Me.Dev({"StageAllClear"});
    const int paid = Me.Send<S_Achieve>("Achieve", C_Achieve{Story, 2}).TotalGoldReward;
    EXPECT_EQ(std::to_string(paid), VorGameDataExtention::GetAchievementData(Data, Story, 1)->rewardValue);
    EXPECT_EQ(Me.Account.TotalGold, paid);
    Me.ExpectRefusal("Achieve", C_Achieve{Story, 2}, E_Achieve::AlreadyReceiveReward);
    // The same background is refused as Locked in an earlier test that also cleared all stages, so
    // it is the claim that unlocks it.
    EXPECT_EQ(Me.Start({NormalRanking, "", "", "BG_Street"}).RunInfo->StartInfo.BackgroundId, "BG_Street");

    // The client may not report just any condition: GainGold is refused and SeeCredit accepted.
    // The flag only completes the step; its reward still needs an Achieve packet.
    Me.ExpectRefusal("AchieveFlag", C_AchieveFlag{AchievementCondition::GainGold}, 0);
    EXPECT_EQ(Me.Send<S_Achieve>("AchieveFlag", C_AchieveFlag{AchievementCondition::SeeCredit})
                  .Account->GetAchievementStepInfo(Credits)
                  .CompletedStep,
              1);
}

TEST_F(ServerTest, ANewDayBringsARewardAMissionAndItsGifts) {
    Me.Dev({"StageAllClear", "GetAllWeapon"});
    const int offered = Me.Login().DailyRewardGold;
    EXPECT_GE(offered, Data.DailyRewardData->minGold);
    // Login only offers the reward, and this packet pays it, doubled when an ad was shown. The
    // exact total also shows that the Dev commands above gave no gold.
    EXPECT_EQ(Me.Send<S_DailyReward>("DailyReward", C_DailyReward{/*AdsShown=*/true}).Account->TotalGold, 2 * offered);
    Me.ExpectRefusal("DailyReward", C_DailyReward{}, E_DailyReward::NotAvailable);
    EXPECT_EQ(Me.Login().DailyRewardGold, 0);

    const S_StageStart mission = Me.Start({ShootingMission, "", "Nova"});
    // The mission sets the attack itself, so the gun that was brought adds nothing to it.
    EXPECT_EQ(mission.PlayerStat->atk, Data.DailyMissionData[0]->addAtk);
    // A failed attempt leaves the mission open; the clear that follows closes it for the day.
    Me.Finish(Client::ResultOf(mission, 100, /*failed=*/true));
    EXPECT_EQ(Me.Play(ShootingMission).GoldInfo.TotalGold, Data.DailyMissionData[0]->reward);
    Me.ExpectRefusal("StageStart", C_StageStart{{ShootingMission}}, E_Stage::NotAvailable);
    Me.Dev({"DailyReward", "ResetDailyMission"});
    EXPECT_GT(Me.Login().DailyRewardGold, 0);
    Me.Play(ShootingMission);

    // Three days after Wednesday 20260107 is Saturday the 10th, which brings the "weekend" mail.
    // LoginDateCount is 2 because days without a login do not count.
    Flint::Clock::Advance(3 * 24h);
    const S_Login saturday = Me.Login();
    EXPECT_GT(saturday.DailyRewardGold, 0);
    EXPECT_THAT(saturday.Mails, ElementsAre(Field(&MailItem::Data, "weekend")));
    EXPECT_EQ(Me.Account.AchieveMeasure.LoginDateCount, 2);
    EXPECT_TRUE(Me.Play(ShootingMission).EventMails.empty());
}

TEST_F(ServerTest, TheRushIsPlayedInOrderAndPaysBySlot) {
    Me.Dev({"StageAllClear", "ResetRush"});
    const std::vector<int> stages = Me.Send<S_Rush>("Rush", C_Rush{}).RushInfo->StageIds;
    // ASSERT stops the test here, since the code below reads slots 0 to 3 and would run past the
    // end of a shorter list.
    ASSERT_EQ(std::set(stages.begin(), stages.end()).size(), 4u);
    EXPECT_EQ(StageId::Unpack(stages.back()).GetDifficulty(Data), Legendary);
    Me.ExpectRefusal("StageStart", C_StageStart{{stages[1]}}, E_Stage::NotAvailable);
    // Progress counts cleared slots: clearing slot 0 gives 1, which opens slot 1 and closes slot 0
    // to a replay.
    for (int slot = 0; slot < 4; ++slot) {
        const S_StageResult result = Me.Play(stages[slot]);
        EXPECT_EQ(result.GoldInfo.TotalGold, Data.RushStageSetData[slot]->reward);
        EXPECT_EQ(result.RushInfo->Progress, slot + 1);
        Me.ExpectRefusal("StageStart", C_StageStart{{stages[slot]}}, E_Stage::NotAvailable);
    }

    Me.Dev({"ResetRush"});
    const S_StageStart beforeMidnight = Me.Start({stages[0]});
    // Twelve hours take the clock past midnight with the run still open. The run pays by the slot
    // it was started in, but the new day's rush has other stages and its progress stays at 0.
    Flint::Clock::Advance(12h);
    const S_StageResult late = Me.Finish(Client::ResultOf(beforeMidnight, 1000));
    EXPECT_EQ(late.GoldInfo.TotalGold, Data.RushStageSetData[0]->reward);
    EXPECT_EQ(late.RushInfo->Progress, 0);
    EXPECT_NE(late.RushInfo->StageIds, stages);
}

TEST_F(ServerTest, AHeroWhoFallsInTheRushIsOutForTheDay) {
    Me.Dev({"StageAllClear", "GetAllChar"});
    const int stage = Me.Login().RushInfo->StageIds[0];
    C_StageResult outOfTime = Client::ResultOf(Me.Start({stage}), 0, /*failed=*/true);
    // Running out of time is a failure without a fall, so the shape stays usable. The Seconds
    // value is what tells the two apart.
    outOfTime.Record.Seconds = Data.RushStageSetData[0]->endTime;
    EXPECT_TRUE(Me.Finish(outOfTime).RushInfo->UsedShapeIds.empty());

    const S_StageStart start = Me.Start({stage, "PC_Nightfall"});
    const std::string& runId = start.RunInfo->RunId;
    // PC_Nightfall counts as PC_Male in the rush: switching to PC_Male is refused as the same
    // hero, and PC_Male is the id listed as used below.
    Me.ExpectRefusal("StageRevival", C_StageRevival{runId, false, "PC_Male"}, E_Stage::NotAvailable);
    EXPECT_GT(Me.Send<S_StageRevival>("StageRevival", C_StageRevival{runId, false, "PC_Mafia"}).NewShapeStat->heart,
              start.PlayerStat->heart);
    EXPECT_TRUE(Me.Send<S_StageRevival>("StageRevival", C_StageRevival{runId, true}).RushInfo->Revived);
    EXPECT_THAT(Me.Finish(Client::ResultOf(start, 0, true)).RushInfo->UsedShapeIds, ElementsAre("PC_Male", "PC_Mafia"));

    Me.ExpectRefusal("StageStart", C_StageStart{{stage, "PC_Male"}}, E_Stage::NotAvailable);
    // In the rush the ad's revival is spent for the day, not for the run, so even a new run with
    // another hero is refused.
    Me.ExpectRefusal("StageRevival", C_StageRevival{Me.Start({stage, "PC_Bunny"}).RunInfo->RunId, true},
                     E_Stage::NotAvailable);
    Flint::Clock::Advance(24h);
    EXPECT_TRUE(Me.Login().RushInfo->UsedShapeIds.empty());
}

TEST_F(ServerTest, TheLeaderboardPagesAroundThePlayerAndHidesOtherIds) {
    std::vector<std::string> rivalIds;
    for (int rival = 0; rival < 14; ++rival) {
        Client client = NewPlayer();
        client.Dev({"StageAllClear"});
        client.Play(NormalRanking, 2000 + 100 * rival);
        rivalIds.push_back(client.Account.Id);
    }
    Me.Dev({"StageAllClear"});
    // The rivals hold 2000 to 3300 points. Equal points rank behind the earlier record, so 2000
    // comes 15th and not 14th. The false ShapeId must not reach the board, which shows the run's
    // own PC_Male.
    C_StageResult tie = Client::ResultOf(Me.Start({NormalRanking}), 2000);
    tie.Record.ShapeId = "PC_Forged";
    EXPECT_EQ(Me.Finish(tie).CurrRank, 15);
    EXPECT_FALSE(Me.Play(NormalRanking, 1000).IsNewRecord);

    const S_LeaderBoard around = Me.Send<S_LeaderBoard>("LeaderBoard", C_LeaderBoard{Normal});
    // Without a range the page starts ten ranks above the player: 15 - 10 = 5.
    EXPECT_EQ(around.Data->Globals.begin()->second.Rank, 5);
    EXPECT_EQ(around.Data->Globals.at(Me.Account.Id).Item->Record.ShapeId, "PC_Male");
    const S_LeaderBoard above = Me.Send<S_LeaderBoard>("LeaderBoard", C_LeaderBoard{Normal, -1, 1, 4});
    EXPECT_EQ(above.Data->Globals.size(), 4u);
    EXPECT_EQ(above.Data->Globals.begin()->second.Item->Record.Point, 3300);
    EXPECT_TRUE(
        Me.Send<S_LeaderBoard>("LeaderBoard", C_LeaderBoard{Normal, 1, INT32_MAX, INT32_MAX}).Data->Globals.empty());
    for (const std::string& id : rivalIds)
        EXPECT_THAT(KJson::ToJson(around) + KJson::ToJson(above), testing::Not(testing::HasSubstr(id)));

    // Refused are a difficulty without a board, a start below 1, an end before the start, and a
    // range that is too wide. The request above from INT32_MAX to INT32_MAX spans one rank, so it
    // is valid and merely empty.
    const C_LeaderBoard outOfRange[] = {{Easy}, {Normal, 1, 0, 5}, {Normal, 1, 5, 4}, {Normal, 1, 1, INT32_MAX}};
    for (const C_LeaderBoard& packet : outOfRange)
        Me.ExpectRefusal("LeaderBoard", packet, E_LeaderBoard::OutOfRange);
    const S_StageResult best = Me.Play(NormalRanking, 9000);
    EXPECT_EQ(std::pair(best.PrevRank, best.CurrRank), std::pair(15, 1));
}

TEST_F(ServerTest, ASeasonsEndPaysOnceAndLendsACrownForTheNext) {
    Me.Dev({"StageAllClear"});
    Me.Play(NormalRanking, 20000);
    const int gold = Me.Account.TotalGold;
    const int finish = Me.Login().RankingData2->Seasons.back().FinishTime;
    EXPECT_EQ(finish, KDateTime::FromDateNum(20260112));

    // The clock moves exactly to FinishTime, and the login that follows already sees the season as
    // over.
    Flint::Clock::Advance(std::chrono::seconds(finish - KDateTime::Now()));
    const S_Login login = Me.Login();
    const int reward = Data.SeasonRewardData[0]->rewardGold;
    EXPECT_THAT(login.Mails, ElementsAre(Field(&MailItem::Gold, reward), Field(&MailItem::Data, "crown_1")));
    EXPECT_EQ(login.RankingData2->SeasonRewardedItem, "crown_1");
    EXPECT_TRUE(login.RankingData2->Data->Globals.empty());
    // The finished season comes first and the running one last. The size is asserted before
    // Seasons[0] is read.
    ASSERT_EQ(login.RankingData2->Seasons.size(), 2u);
    EXPECT_EQ(login.RankingData2->Seasons[0].Rankers.at(Normal).at(0)->Record.Point, 20000);
    EXPECT_EQ(Me.Account.GetStageRecord(Normal).Point, 0);
    EXPECT_EQ(Me.Account.GetAchievementStepInfo(6).CompletedStep, 1);

    // The second season ends without a run, so nothing is paid and the crown, lent for one season,
    // is gone. The gold total, still one reward above the start, proves that the first season was
    // not paid again.
    Me.Dev({"SeasonPass"});
    const S_Login later = Me.Login();
    EXPECT_TRUE(later.Mails.empty());
    EXPECT_EQ(later.RankingData2->SeasonRewardedItem, "");
    EXPECT_EQ(later.RankingData2->Seasons.back().SeasonNum, 3);
    EXPECT_EQ(Me.Account.TotalGold, gold + reward);
}

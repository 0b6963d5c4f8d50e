/*
 * Drives one new account, through rookie and later a linked tablet, across a first day, the next
 * day and the end of a season, and asserts on the server's replies along the way. The steps build
 * on each other: clears open the modes and earn the gold, the gold buys the gun that the ranking
 * run uses, and that run becomes the season's winning record. Time moves only where the test
 * advances Flint::Clock. Moving a step can therefore break assertions far below it.
 */
#include "app/model/VorGameDataExtention.h"
#include "tests/server/ServerFixture.h"

using namespace Vorlane;
using namespace KestLib;
using namespace std::chrono_literals;
using enum StageDifficulty;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;

namespace {

/// Every packet that the game sends.
const std::set<std::string> Packets = {
    "Login",       "BuyGun",     "BuyAdvance",  "StageStart", "StageResult",  "StageRevival", "StageVideo",
    "LeaderBoard", "Rush",       "DailyReward", "Achieve",    "AchieveFlag",  "Customize",    "Rename",
    "Bind",        "DeviceLink", "SyncFlags",   "Dev",        "PurchaseGold", "Purchase",     "PutLog"};

} // namespace

TEST_F(ServerTest, ANewPlayerSendsEveryPacketThroughADayAndASeason) {
    Client rookie = NewPlayer({.PlatformName = "Rookie"});
    EXPECT_EQ(rookie.Account.UserInfo.Name, "Rookie");
    const int offered = rookie.Login().DailyRewardGold;
    EXPECT_EQ(rookie.Send<S_DailyReward>("DailyReward", C_DailyReward{}).Gold, offered);
    EXPECT_EQ(rookie.Send<S_Rename>("Rename", C_Rename{"Ace"}).NewName, "Ace");
    rookie.Send<S_Bind>("Bind", C_Bind{"GG_ace"});
    rookie.Send<S_SyncFlags>("SyncFlags", C_SyncFlags{1});
    rookie.Send<S_PutLog>("PutLog", C_PutLog{"log", "text"});
    // Achievement 11, claimed after the chapter, is completed by this flag and not by play, so the
    // flag has to be sent first.
    rookie.Send<S_Achieve>("AchieveFlag", C_AchieveFlag{AchievementCondition::SeeCredit});

    // The first chapter, with a revival in the second stage and the ad's gold after the third.
    std::vector<MailItem> gifts;
    // Start and Finish run in pairs because a result needs the RunId of its own start. The mails
    // of all eight results are gathered, so the check after the loop also proves that no stage
    // sends a second gift.
    for (int stage = 1; stage <= 8; ++stage) {
        const S_StageStart start = rookie.Start({stage});
        if (stage == 2) rookie.Send<S_StageRevival>("StageRevival", C_StageRevival{start.RunInfo->RunId, true});
        const S_StageResult result = rookie.Finish(Client::ResultOf(start, 3000));
        EXPECT_TRUE(result.FirstClear) << stage;
        std::ranges::copy(result.EventMails, std::back_inserter(gifts));
        if (stage == 3)
            EXPECT_EQ(rookie.Send<S_StageVideoAds>("StageVideo", C_StageVideoAds{start.RunInfo->RunId}).Gold,
                      result.GoldInfo.TotalGold - result.GoldInfo.FirstClearGold);
    }
    EXPECT_THAT(gifts, ElementsAre(Field(&MailItem::Data, "supplies")));
    // The reward value is stored as text in the game data, hence std::to_string. Claiming step 2
    // pays the gold of the row at index 1, and the player owns BG_Street afterwards, which the
    // ranking run below relies on.
    EXPECT_EQ(std::to_string(rookie.Send<S_Achieve>("Achieve", C_Achieve{1, 2}).TotalGoldReward),
              VorGameDataExtention::GetAchievementData(Data, 1, 1)->rewardValue);
    EXPECT_TRUE(rookie.Account.HaveBackgroundAsset(Data, "BG_Street"));
    rookie.Send<S_Achieve>("Achieve", C_Achieve{11, 1});

    // What the gold buys.
    const int gold = rookie.Account.TotalGold;
    // The gold total was read just before these purchases, so the four prices and the ad's bonus
    // must explain the whole difference. Any other packet that pays or charges gold would upset
    // the sum if placed among them.
    rookie.Send<S_BuyGun>("BuyGun", C_BuyGun{"Viper_Lv1"});
    rookie.Send<S_BuyAdvance>("BuyAdvance", C_BuyAdvance{"Atk_Lv1"});
    rookie.Send<S_Customize>("Customize", C_Customize{"PC_Male", {{"coat", "112233"}}});
    rookie.Send<S_Purchase>("PurchaseGold", C_PurchaseGold{"muffler_1"});
    const int adGold = rookie.Send<S_Purchase>("Purchase", C_Purchase{"gold_ads"}).BonusGold;
    const int spent = Data.GunData.at("Viper_Lv1")->price + Data.PlayerAdvanceData.at("Atk_Lv1")->price +
                      VorGameDataExtention::GetPartCustomizingData(Data, "PC_Male", "coat")->gold +
                      Data.ShopData.at("muffler_1")->goldPrice;
    EXPECT_EQ(rookie.Account.TotalGold, gold - spent + adGold);
    EXPECT_TRUE(rookie.Account.HaveMuffler());

    // The modes that the first chapter opens.
    const std::vector<int> rush = rookie.Send<S_Rush>("Rush", C_Rush{}).RushInfo->StageIds;
    EXPECT_EQ(rookie.Play(rush[0]).GoldInfo.TotalGold, Data.RushStageSetData[0]->reward);
    EXPECT_EQ(rookie.Play(ShootingMission).GoldInfo.TotalGold, Data.DailyMissionData[0]->reward);
    // The start names the gun as "Viper", yet the board shows "Viper_Lv1": the server fills in the
    // level bought above.
    const S_StageStart ranking = rookie.Start({NormalRanking, "", "Viper", "BG_Street"});
    EXPECT_EQ(ranking.RunInfo->StartInfo.BackgroundId, "BG_Street");
    EXPECT_EQ(rookie.Finish(Client::ResultOf(ranking, 20000)).CurrRank, 1);
    const S_LeaderBoard board = rookie.Send<S_LeaderBoard>("LeaderBoard", C_LeaderBoard{Normal});
    EXPECT_EQ(board.Data->Globals.at(rookie.Account.Id).Item->Record.GunId, "Viper_Lv1");
    EXPECT_EQ(rookie.Send<S_LeaderBoard>("LeaderBoard", C_LeaderBoard{Normal, 1, 1, 10}).Data->Globals.size(), 1u);

    // A second device takes the account over, and the developer gives it gold.
    const std::string code = rookie.Send<S_DeviceLink>("DeviceLink", C_DeviceLink{DeviceType::Android}).Code;
    Client tablet = NewPlayer();
    // Linking takes two calls: the first, without a code, returns one to the old device, and the
    // second trades that code for the account id. The tablet still has to log in with this id to
    // leave its own new account.
    const std::string linkedId =
        tablet.Send<S_DeviceLink>("DeviceLink", C_DeviceLink{DeviceType::Android, code}).AccountId;
    EXPECT_EQ(tablet.Login({.AccountId = linkedId}).Account->UserInfo.Name, "Ace");
    const int beforeJackpot = tablet.Account.TotalGold;
    tablet.Dev({"AddGold"});
    EXPECT_GT(tablet.Account.TotalGold, beforeJackpot);

    // The next day brings another reward, rush and mission, and a second day of attendance.
    Flint::Clock::Advance(24h);
    const S_Login nextDay = rookie.Login();
    EXPECT_GT(nextDay.DailyRewardGold, 0);
    // One day after the start is 20260108, so the test's clock begins on 20260107. Other dates in
    // these tests follow from that.
    EXPECT_EQ(nextDay.RushInfo->DateNum, 20260108);
    EXPECT_EQ(nextDay.RushInfo->Progress, 0);
    rookie.Play(ShootingMission);
    EXPECT_GT(rookie.Send<S_Achieve>("Achieve", C_Achieve{10, 1}).TotalGoldReward, 0);

    // The season ends: the best of its board is paid, mailed and remembered, and the new board is empty.
    Flint::Clock::Advance(std::chrono::seconds(nextDay.RankingData2->Seasons.back().FinishTime - KDateTime::Now()));
    const S_Login newSeason = rookie.Login();
    EXPECT_THAT(newSeason.Mails, Contains(Field(&MailItem::Gold, newSeason.RankingData2->SeasonRewardedGold)));
    // Without this check, a reward of 0 could match any mail that carries no gold and the line
    // above would still pass.
    EXPECT_GT(newSeason.RankingData2->SeasonRewardedGold, 0);
    EXPECT_TRUE(newSeason.RankingData2->Data->Globals.empty());
    EXPECT_EQ(newSeason.RankingData2->Seasons.front().Rankers.at(Normal).at(0)->User.Name, "Ace");
    EXPECT_EQ(rookie.Account.GetStageRecord(Normal).Point, 0);

    // The sets are compared for equality, so a packet missing from the journey fails the test, and
    // so does a posted name missing from Packets. A new packet has to be added in both places.
    std::set<std::string> posted = rookie.Posted;
    posted.insert(tablet.Posted.begin(), tablet.Posted.end());
    EXPECT_EQ(posted, Packets);

    // The stored text must be identical after the restart, which shows that the account survives
    // outside the server's memory. The client was made before the restart, so it takes the current
    // port from Me first.
    const std::string account = rookie.StoredAccount();
    Restart();
    rookie.Port = Me.Port;
    EXPECT_EQ(rookie.StoredAccount(), account);
}

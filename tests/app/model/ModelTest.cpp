/*
 * Checks the game's data model without starting the game: packed stage ids, the tables and their
 * lookups, player stats, account records, packets and user names. The table tests share
 * SmallSheet, a tiny datasheet read from JSON, and each call builds a new one, so a test may
 * change its copy. The account tests fill a VorAccount directly and watch what its update and
 * record functions keep, replace or drop.
 */
#include "app/model/Packets.h"
#include "app/model/UserNameValidator.h"
#include "app/model/VorAccountEvents.h"
#include "app/model/VorAchievement.h"
#include "app/model/VorGameDataExtention.h"
#include "foundation/KJson.h"

#include <gmock/gmock.h>

using namespace Vorlane;
using namespace KestLib;
using testing::ElementsAre;

namespace {

// The attack values are 1, 10, 100 and 1000, so each digit of a sum shows which source went in.
// The empty rows and missing fields are there for the fallbacks.
VorGameData SmallSheet() {
    return *KJson::FromJson<VorGameData>(R"({
        "GunData": {"Default_Lv1": {"id": "Default_Lv1", "addAtk": 1}, "Big_Lv1": {}, "Big_Lv12": {"id": "Big_Lv12", "addAtk": 10}},
        "PlayerAdvanceData": {"Atk_Lv2": {"addAtk": 100, "npcNoSkillShot": true}},
        "PlayerData": {"PC_Male": {"id": "PC_Male", "addHeart": 2}, "Skin": {"id": "Skin", "baseShape": "PC_Male"}},
        "ItemStatData": {"muffler_1": {"addAtk": 1000}},
        "SkillShotData": {"atk_Default": 3}, "BulletTimeData": {"duration": 4},
        "StageSetData": [{"stageId": 1}, {"stageId": 2, "endTime": 7}],
        "StageModeData": [{"stageId": 1, "difficulty": "Hard", "endTime": 60}, {"stageId": 1, "endTime": 5}],
        "AchievementData": [{"id": 1, "step": 1}, {"id": 2, "step": 1}, {"id": 1, "step": 2}],
        "ColorPalette": {"default": {"color": ["A", "B", "A"]}}
    })");
}

} // namespace

TEST(StageId, PacksEachTypeIntoItsOwnRange) {
    // Story stages keep their number, Rush adds 200 and Mission 300, while Ranking goes below
    // zero. Rush 17 thus packs to 217, and its text names it as stage 2 on Normal.
    const std::tuple<StageId, int, const char*> cases[] = {
        {{StageType::Staging, 3}, 3, "Staging_3"},
        {{StageType::Ranking, StageDifficulty::Hard}, -102, "Ranking_Hard"},
        {{StageType::Rush, 17}, 217, "Rush_2_Normal"},
        {{StageType::Mission, 5}, 305, "Mission_5"}};
    for (const auto& [id, packed, text] : cases) {
        EXPECT_EQ(id.Pack(), packed);
        EXPECT_EQ(StageId::Unpack(packed), id);
        EXPECT_EQ(id.ToString(), text);
    }
    EXPECT_EQ(StageId::RushPackId(2, StageDifficulty::Normal), 217);
    // Stepping down from Normal stays on Normal instead of leaving the range.
    EXPECT_EQ(Ranking::GetPrevNext(StageDifficulty::Normal, -1), StageDifficulty::Normal);
    EXPECT_EQ(Ranking::GetPrevNext(StageDifficulty::Hard, 1), StageDifficulty::Legendary);
}

TEST(GameData, ValidationCompletesStagesAndChecksAchievements) {
    VorGameData data = SmallSheet();
    data.ProcessAndValidate();
    EXPECT_EQ(StageId(StageType::Staging, 1).GetDifficulty(data), StageDifficulty::Hard);
    // Stage 1 has no end time of its own and two mode rows; it must get the 60 of the Hard row,
    // not the 5 of the other. Stage 2 keeps its own 7.
    EXPECT_EQ(data.StageSetData[0]->endTime, 60);
    EXPECT_EQ(data.StageSetData[1]->endTime, 7);
    // The repeated "A" is dropped and the order stays.
    EXPECT_THAT(data.ColorPalette.at("default")->color, ElementsAre("A", "B"));

    // Achievement 1 now has the steps 1 and 3, and the gap is an error. Before, its steps 1 and 2
    // passed although a row of achievement 2 stands between them.
    data.AchievementData[2]->step = 3;
    EXPECT_THAT([&] { data.ProcessAndValidate(); },
                testing::ThrowsMessage<std::exception>(testing::StrEq("Error on Achievement Step : id=1")));
}

TEST(GameData, LookupsFallBackToTheDefaults) {
    const VorGameData data = SmallSheet();
    EXPECT_EQ(VorGameDataExtention::GetMaxUpgrade(data.GunData, "Big"), 12);
    EXPECT_THROW(VorGameDataExtention::GetMaxUpgrade(data.GunData, "None"), std::out_of_range);
    // The same gun in another datasheet: an answer remembered by name alone would still be 12.
    const auto newer = KJson::FromJson<VorGameData>(R"({"GunData": {"Big_Lv20": {"id": "Big_Lv20"}}})");
    EXPECT_EQ(VorGameDataExtention::GetMaxUpgrade(newer->GunData, "Big"), 20) << "answered from the new datasheet";
    // The sheet has stages 1 and 2, so the numbers on either side find nothing.
    EXPECT_FALSE(VorGameDataExtention::GetStageData(data, 0) || VorGameDataExtention::GetStageData(data, 3));
    EXPECT_EQ(VorGameDataExtention::GetShapeData(data, "Unknown")->id, "PC_Male");
    EXPECT_EQ(VorGameDataExtention::GetBaseShapeId(data, "Skin"), "PC_Male");

    // Nothing is owned, so the chosen gun and skin give way to the defaults.
    const EquipmentData equipment = EquipmentData::FromInventory(data, {}, "Big", "Skin");
    EXPECT_EQ(equipment.GunData->id, "Default_Lv1");
    EXPECT_EQ(equipment.ShapeData->id, "PC_Male");
}

TEST(PlayerStat, AddsUpEverySource) {
    const VorGameData data = SmallSheet();
    // "Gone" has no row in the sheet and must be passed over without an error.
    const VorAccount account{.GunInventory3 = {{"Big", 12}},
                             .PlayerAdvances = {{"Atk", 2}, {"Gone", 1}},
                             .PurchasedProducts = {"muffler_1"},
                             .EquippedItems = {"muffler_1"}};
    const PlayerStat stat = PlayerStat::FromAccount(data, account, "Big", "");
    // Attack is 10 from the gun at level 12, 100 from the advance and 1000 from the worn item. The
    // heart bonus of 2 comes from the default shape, as no shape is named.
    EXPECT_EQ(std::tuple(stat.atk, stat.skillAtk, stat.heart, stat.npcNoSkillShot), std::tuple(1110, 3, 2, true));
    const PlayerStat base = PlayerStat::FromAccount(data, account, "Big", "", nullptr, /*excludeUpgrade=*/true);
    // Without upgrades all three attack sources fall away, but the base bullet time of 4 seconds
    // stays.
    EXPECT_EQ(std::tuple(base.atk, base.bulletTimeDuration), std::tuple(0, 4));
}

TEST(Account, KeepsTheBestGradeInTheStoryAndTheMostPointsInTheRanking) {
    VorAccount account;
    bool isNew = false;
    for (const StageId id : {StageId(StageType::Staging, 2), StageId(StageType::Ranking, StageDifficulty::Hard),
                             StageId(StageType::Rush, 8)}) {
        EXPECT_TRUE(account.SetStageRecord(id, {.Point = 100}, isNew));
        // More points but one missed shot: a worse grade and a higher score at once, which sets
        // the two rules against each other.
        account.SetStageRecord(id, {.Point = 900, .MissShot = 1}, isNew);
        EXPECT_TRUE(isNew);
    }
    // Three stages were played but two records remain: the Rush run leaves none.
    EXPECT_EQ(account.Records.size(), 2u);
    EXPECT_EQ(account.Records.at(2).Point, 100);
    EXPECT_EQ(std::pair(account.GetMaxClearedStageId(), account.GetStageTotalGrade()), std::pair(2, 3));

    const auto progress = VorAchievement::GetProgress(
        account, {.condition = AchievementCondition::RankPoint, .value = 500, .value2 = "Hard"});
    // Only the 900 points can reach the goal of 500, so the ranking did take the second run.
    // Progress stops at the goal and does not show 900.
    EXPECT_EQ(std::pair(progress.Completed, progress.Current), std::pair(true, 500));
    EXPECT_TRUE(account.ClearPreviousSeasonRecords(5));
    // The second call finds nothing left to remove and says so.
    EXPECT_FALSE(account.ClearPreviousSeasonRecords(5));
    EXPECT_EQ(account.Records.size(), 1u);
}

TEST(Account, AnUpdateKeepsTheDevicesOwnFieldsAndAnEmptyReplyChangesNothing) {
    VorAccount account{.TotalGold = 1, .CreateDateNum = 20250101, .NewRankingRecord = true};
    int events = 0;
    const auto listener = VorAccountEvents::OnAccountUpdated.Add([&](const VorAccount*) { ++events; });
    VorAccountExt::UpdateWithEvent(account, VorAccount{.TotalGold = 5});
    // The empty reply has to throw before the event fires, so the count stays at 1.
    EXPECT_THROW(VorAccountExt::UpdateWithEvent(account, std::nullopt), std::runtime_error);
    // The listener refers to a local counter and must go before the test returns.
    VorAccountEvents::OnAccountUpdated.Remove(listener);
    EXPECT_EQ(std::tuple(events, account.TotalGold, account.CreateDateNum, account.NewRankingRecord),
              std::tuple(1, 5, 20250101, true));
}

TEST(Packets, TravelUnderTheirFieldNames) {
    // Fields left at their defaults are still written, and an absent shape becomes null.
    EXPECT_EQ(KJson::ToJson(C_StageRevival{"r"}), R"({"RunId":"r","ByAds":false,"RushShapeId":null})");
    const auto board = KJson::FromJson<S_LeaderBoard>(R"({"Seasons":[{"Rankers":{"Hard":[null,{"SeasonNum":2}]}}]})");
    const auto& podium = board->Seasons.at(0).Rankers.at(StageDifficulty::Hard);
    // A null in the list keeps its place, so the next ranker stays at index 1.
    EXPECT_FALSE(podium.at(0));
    EXPECT_EQ(podium.at(1)->SeasonNum, 2);
}

TEST(UserNameValidator, CleansAndCutsBetweenCharacters) {
    // The exclamation marks go first, then the spaces left side by side shrink to one; the leading
    // space stays.
    EXPECT_EQ(UserNameValidator::Validate(" a !  b!!c"), " a bc");
    // Each Korean syllable takes three bytes in UTF-8. The cut falls between the two, at 20
    // characters, and never inside one.
    EXPECT_EQ(UserNameValidator::Validate(std::string(19, 'a') + "한글"), std::string(19, 'a') + "한");
}

/*
 * Checks the shipped datasheet for consistency: scripts, shop items, rewards and texts must refer
 * to rows that exist, and rows must have what the game looks up for them. The fixture loads the
 * sheet and its string table for each test, and its `Expect...` helpers hold the checks that
 * several tables share. Some tests go from a row to what it needs, others back from a script or
 * reward to its row, so that neither side is left over. The last test adds faulty files of its own
 * and checks the error messages.
 */
#include "server/Datasheet.h"
#include "app/model/VorGameDataExtention.h"
#include "engine/core/Content.h"
#include "engine/core/Parse.h"
#include "foundation/KCsv.h"
#include "foundation/KStringTable.h"

#include <gmock/gmock.h>

#include <regex>

using namespace Vorlane;
using namespace Vorlane::VorGameDataExtention;
using namespace KestLib;

namespace {

using Phases = RowList<VorGameData::StagePhaseData>;

std::vector<std::string> Ids(std::string_view list) {
    return Flint::Parsed<std::vector<std::string>>(list);
}

class DatasheetTest : public testing::Test {
protected:
    template <class Predicate>
    static Phases Where(Phases phases, Predicate matches) {
        // `phases` is a copy, so the sheet itself keeps its rows. Those that stay keep their
        // order, on which looking up a phase by its index relies.
        std::erase_if(phases, [&](const auto& phase) { return !matches(*phase); });
        return phases;
    }

    static Phases OfStage(const Phases& phases, int stageId) {
        return Where(phases, [&](const auto& phase) { return phase.stageId == stageId; });
    }

    // Each type needs an enemy row at this difficulty. With `areChances` the weights must also add
    // up to 1, as 0.7, 0.2 and 0.1 do; the tolerance is for float rounding.
    void ExpectEnemies(const KOrderedMap<EnemyType, float>& weights, StageDifficulty difficulty,
                       bool areChances) const {
        float total = 0;
        for (const auto& [type, weight] : weights) {
            EXPECT_TRUE(FindEnemyData(Data, difficulty, type)) << KEnum::Name(type);
            total += weight;
        }
        if (areChances) EXPECT_NEAR(total, 1, 1e-4);
    }

    void ExpectPlayable(const Phases& script, StageDifficulty difficulty) const {
        SCOPED_TRACE(KEnum::Name(difficulty));
        // Leaves only this helper when the script is empty; the calling test goes on to its next
        // stage.
        ASSERT_FALSE(script.empty());
        ExpectEnemies(Data.BulletTimeData->ratio, difficulty, true);
        for (const char* id : {"NPC_Man", "NPC_Girl", "NPC_Child"})
            EXPECT_TRUE(FindCivilianData(Data, difficulty, id));
        for (const auto& phase : script) {
            EXPECT_TRUE(phase->duration > 0 && phase->spawnInterval > 0);
            // A `maxCount` of 0 needs no row of spawn counts, and the weights of such a phase need
            // not add up to 1.
            EXPECT_TRUE(phase->maxCount == 0 || Data.SpawnCountRatioData.contains(phase->maxCount));
            ExpectEnemies(phase->ratio, difficulty, phase->maxCount > 0);
            // Commands are separated by semicolons, and the whole text has to match:
            // "spawn=boss;attack=-0.5/2;map=BG_Rooftop" passes, while "spawn=tank" does not. A new
            // command has to be added here before a script can use it.
            const std::regex commands(
                R"(((spawn=(apc|boss)|attack=-?[0-9.]+(/[123])?|(dodge|hostage)=[0-9]+|map=BG_\w+);?)*)");
            EXPECT_TRUE(std::regex_match(phase->command, commands)) << phase->command;
            if (phase->command.empty()) continue;
            // Asked of each phase with a command, whichever it is: rows for both special enemies,
            // and rush tuning for the difficulty.
            ExpectEnemies({{EnemyType::APC, 1}, {EnemyType::Boss, 1}}, difficulty, false);
            EXPECT_TRUE(Data.RushGamePlayData.contains(difficulty));
        }
    }

    template <class... Args>
    void ExpectText(fmt::format_string<Args...> format, Args&&... args) const {
        // fmt checks the format against its arguments at compile time, so a missing argument does
        // not build.
        const std::string id = fmt::format(format, std::forward<Args>(args)...);
        EXPECT_NE(Strings.GetString(id), "") << id;
    }

    // Must stay the first member: `Data` refers into it and `Strings` is parsed from its bundle.
    const Server::Datasheet Sheet = Server::Datasheet::Load();
    const VorGameData& Data = Sheet.Tables;
    const KStringTable Strings = KStringTable::Parse(Sheet.Bundle->StringTable);
};

} // namespace

TEST_F(DatasheetTest, NoTableIsEmpty) {
    // Walks the fields of the tables' struct, so a new table is covered without a change here.
    // Single rows have to be set, and collections need at least one entry.
    ForEachField(Data, []<class Table>(std::string_view name, const Table& table) {
        if constexpr (KNullable<Table>)
            EXPECT_TRUE(table) << name;
        else
            EXPECT_FALSE(table.empty()) << name;
    });
}

TEST_F(DatasheetTest, EveryStageHasTheRowsThatItsScriptNeeds) {
    EXPECT_TRUE(Data.SpawnCountRatioData.contains(Data.BulletTimeData->spawnCount));
    std::set<std::string> places;
    for (const auto& stage : Data.StageSetData) {
        SCOPED_TRACE(fmt::format("story {}", stage->stageId));
        // The lookup must give back this very row; a second stage with the same id would get the
        // first one's.
        EXPECT_EQ(GetStageData(Data, stage->stageId), stage);
        EXPECT_TRUE(stage->endTime >= 30 && stage->endTime <= 90);
        // Each stage is a place of its own, and none is one that the ranking offers.
        EXPECT_TRUE(places.insert(stage->asset).second);
        EXPECT_FALSE(IsValidBackground(Data.BackgroundList, stage->asset));
        EXPECT_TRUE(Data.StageMode_StageModify.contains(stage->difficulty) &&
                    Data.StageMode_PointExchange.contains(stage->difficulty));
        ExpectPlayable(OfStage(Data.StageModeData, stage->stageId), stage->difficulty);
    }
    for (const StageDifficulty difficulty : Ranking::Difficulties) {
        EXPECT_LT(Data.RankingMode_StageModify.at(difficulty)->spawnInterval_Modify, 0);
        EXPECT_TRUE(Data.RankingMode_PointExchange.contains(difficulty) && Data.RebirthGoldData.contains(difficulty));
        ExpectPlayable(Where(Data.RankingModeData, [&](const auto& phase) { return phase.difficulty == difficulty; }),
                       difficulty);
    }
    for (const auto& [difficulty, tuning] : Data.RushGamePlayData) {
        EXPECT_TRUE(Data.RushRebirthGoldData.contains(difficulty));
        // Rush stages have no difficulty of their own, so each script has to be playable at each
        // difficulty that has tuning.
        for (const auto& stage : Data.RushStageSetData)
            ExpectPlayable(OfStage(Data.RushModeData, stage->stageId), difficulty);
    }
    for (const auto& mission : Data.DailyMissionData)
        ExpectPlayable(OfStage(Data.MissionModeData, mission->stageId), mission->difficulty);

    // The lessons whose names start with "Daily" point into a mission's script, the others into a
    // story stage's. `at` throws when the script has no phase with the lesson's index.
    for (const std::string name : {"SkillShot", "BulletTime", "Daily_SkillShot", "Daily_BulletTime"}) {
        const auto lesson = Data.TutorialEvent.at(name);
        const Phases script =
            OfStage(name.starts_with("Daily") ? Data.MissionModeData : Data.StageModeData, lesson->stageId);
        EXPECT_FALSE(script.at(lesson->phaseIndex)->ratio.empty()) << name << " waits for a spawn";
    }
}

TEST_F(DatasheetTest, WhatIsSoldOrGivenExists) {
    // Items name a gun by its key alone, so the first level is the one to look for.
    const auto isGun = [&](const std::string& key) { return GetGunData(Data.GunData, key, 1) != nullptr; };
    // Each level above 1 needs the one below it: "Viper_Lv3" splits into "Viper" and 3, and asks
    // for "Viper_Lv2". As that row is checked in its turn, the levels run down to 1 without a
    // hole.
    const auto expectNoGaps = [](const auto& levels) {
        for (const auto& [id, row] : levels) {
            int level = 0;
            const std::string key = VorGameData::SplitKeyLevel(id, level);
            EXPECT_TRUE(level == 1 || levels.contains(VorGameData::MergeKeyLevel(key, level - 1))) << id;
        }
    };
    expectNoGaps(Data.GunData);
    expectNoGaps(Data.PlayerAdvanceData);

    for (const auto& [id, item] : Data.ShopData) {
        SCOPED_TRACE(id);
        // These lines read as "if the item is of this type, then": for other types the first half
        // is true and the second is not looked at.
        EXPECT_TRUE(item->type != ShopItemType::PC || Data.PlayerData.contains(item->data));
        EXPECT_TRUE(item->type != ShopItemType::Gun || isGun(item->data));
        // Looked up by the id of the shop item itself, unlike heroes and guns, which are found
        // through `data`.
        EXPECT_TRUE(item->type != ShopItemType::Muffler || Data.ItemStatData.contains(id));
        for (const std::string& other : Ids(item->exclusiveIds))
            EXPECT_TRUE(Data.ShopData.contains(other));
        // Only a package's data is a list of parts. A part must be in the shop, or `at` throws,
        // and must not be a package itself, so packages never nest.
        for (const std::string& part : Ids(item->type == ShopItemType::Package ? item->data : ""))
            EXPECT_NE(Data.ShopData.at(part)->type, ShopItemType::Package);
    }
    for (const auto& event : Data.EventData) {
        EXPECT_TRUE(event->itemType != EventItemType::PC || Data.PlayerData.contains(event->data)) << event->id;
        EXPECT_TRUE(event->itemType != EventItemType::Gun || isGun(event->data)) << event->id;
    }
    // The type decides how the value is read: as the name of a background, or else as a number
    // above 0. `stoi` throws on text that does not start with a number.
    for (const auto& step : Data.AchievementData)
        EXPECT_TRUE(step->rewardType == AchievementReward::Asset
                        ? IsValidBackground(Data.BackgroundList, step->rewardValue)
                        : std::stoi(step->rewardValue) > 0);
    for (const auto& [id, shape] : Data.PlayerData)
        EXPECT_TRUE(Data.PlayerData.contains(GetBaseShapeId(Data, id))) << id;
    for (const auto& part : Data.ColorCustomizeData)
        EXPECT_TRUE(Data.PlayerData.contains(part->shape) && Data.ColorPalette.contains(part->palette));
    for (const auto& [condition, offer] : Data.StageVideoPopupRatio)
        for (const std::string& id : Ids(offer->id))
            EXPECT_TRUE(GetAds(Data.StageVideoAds, id)) << condition;
}

TEST_F(DatasheetTest, EveryScriptAndRewardBelongsToARow) {
    // The way back from the test of the stages: a phase with a wrong stage id belongs to no script
    // there, and only shows up here.
    for (const auto& phase : Data.StageModeData)
        EXPECT_TRUE(GetStageData(Data, phase->stageId)) << "story " << phase->stageId;
    for (const auto& phase : Data.MissionModeData)
        EXPECT_TRUE(GetDailyMissionData(Data, phase->stageId)) << "mission " << phase->stageId;
    for (const auto& phase : Data.RushModeData)
        EXPECT_TRUE(GetRushStageData(Data, phase->stageId)) << "rush " << phase->stageId;
    // The index is negative for a difficulty that the ranking does not offer.
    for (const auto& phase : Data.RankingModeData)
        EXPECT_GE(Ranking::GetIndex(phase->difficulty), 0) << KEnum::Name(phase->difficulty);
    for (const auto& reward : Data.SeasonRewardData)
        EXPECT_GE(Ranking::GetIndex(reward->difficulty), 0) << KEnum::Name(reward->difficulty);
    for (const auto& event : Data.EventData)
        EXPECT_TRUE(event->statItem.empty() || Data.ItemStatData.contains(event->statItem)) << event->id;
    for (const auto& [difficulty, tuning] : Data.RushGamePlayData)
        EXPECT_TRUE(Data.RushMode_PointExchange.contains(difficulty)) << KEnum::Name(difficulty);
    // The second value may be left out, but if it is there it has to name a difficulty.
    for (const auto& step : Data.AchievementData)
        EXPECT_TRUE(step->value2.empty() || KEnum::Parse<StageDifficulty>(step->value2)) << step->id;
}

TEST_F(DatasheetTest, EveryKindOfThingHasARow) {
    // The first parameter serves only to pass the enum's type; its value is not used. `None`
    // stands for no kind and needs no row. A new enum value fails until some row uses it.
    const auto expectEvery = [&]<class Kind>(Kind, const auto& has) {
        KEnum::ForEach<Kind>([&](Kind kind, std::string_view name) {
            if (kind != Kind::None) EXPECT_TRUE(has(kind)) << name;
        });
    };
    expectEvery(AchievementCondition{}, [&](AchievementCondition condition) {
        return FindRow(Data.AchievementData, [&](const auto& row) { return row.condition == condition; });
    });
    expectEvery(ShopItemType{}, [&](ShopItemType type) {
        return std::ranges::any_of(Data.ShopData, [&](const auto& item) { return item.second->type == type; });
    });
    expectEvery(RushStageType{}, [&](RushStageType type) {
        return FindRow(Data.RushStageSetData, [&](const auto& row) { return row.type == type; });
    });

    // Every stat that counts up can be bought; the two switches come only with heroes and guns.
    VorGameData::StatValues stats;
    // The stats and the ability rows are different structs, matched by the names of their fields.
    // For each stat of type int, some ability must have a field of that name above 0; stats of
    // other types are skipped.
    ForEachField(stats, [&]<class Stat>(std::string_view stat, const Stat&) {
        if constexpr (std::is_same_v<Stat, int>) {
            const auto raises = [&](const auto& ability) {
                bool found = false;
                ForEachField(*ability.second, [&]<class Field>(std::string_view field, const Field& value) {
                    if constexpr (std::is_same_v<Field, int>) found |= field == stat && value > 0;
                });
                return found;
            };
            EXPECT_TRUE(std::ranges::any_of(Data.PlayerAdvanceData, raises)) << stat;
        }
    });

    const auto gold = Data.ShopData.at("gold_3a");
    EXPECT_EQ(gold->type, ShopItemType::Gold);
    EXPECT_EQ(gold->goldPrice, 0);
    EXPECT_TRUE(Data.PlayerAdvanceData.contains("Skill_Atk_Lv1"));
    for (const char* hero : {"PC_Male", "PC_Female", "PC_Bunny", "PC_Mafia"})
        EXPECT_EQ(GetBaseShapeId(Data, hero), hero);
}

TEST_F(DatasheetTest, EveryRowHasItsTexts) {
    for (const auto& [id, gun] : Data.GunData)
        ExpectText("Gun_{}", id);
    for (const auto& [id, ability] : Data.PlayerAdvanceData)
        ExpectText("Increase_{}", Extractkey(*ability));
    for (const auto& part : Data.ColorCustomizeData)
        ExpectText("Parts_{}_{}", part->shape, part->part);
    for (const auto& background : Data.BackgroundList)
        ExpectText("Background_{}", background->asset);
    for (const auto& bonus : Data.StageVideoAds)
        ExpectText("VideoAds_{}", bonus->id);
    for (const auto& stage : Data.RushStageSetData)
        ExpectText("RushMode_{}_Text", KEnum::Name(stage->type));
    // Events that give gold share one text, while the others have one for each id.
    for (const auto& event : Data.EventData)
        ExpectText("Popup_Reward_Event_{}_Desc", event->itemType == EventItemType::Gold ? "Gold" : event->id);
    for (const auto& [id, shape] : Data.PlayerData) {
        ExpectText("Shape_{}", id);
        // Dialogs are filed under the base shape, so shapes with the same base share them: each
        // stage needs one for each base shape.
        for (const auto& stage : Data.StageSetData)
            ExpectText("Stage_{}_{}_Dialog", stage->stageId, GetBaseShapeId(Data, id));
    }
    for (const auto& step : Data.AchievementData)
        for (const char* text : {"Name", "Desc"})
            ExpectText("Achieve_{}_{}_{}", step->id, step->step, text);
    for (const auto& [id, item] : Data.ShopData)
        for (const char* text : {"Title", "SubTitle", "Ability", "DescTitle", "Desc"})
            if (item->type != ShopItemType::Ads) ExpectText("Shop_{}_{}", id, text);
    for (const auto& mission : Data.DailyMissionData) {
        for (const char* text : {"Name", "Desc"})
            ExpectText("Daily_Mission_{}_{}", mission->stageId, text);
        std::string goal = Strings.GetString(fmt::format("Daily_Mission_{}_Goal", mission->stageId));
        // The text may group its digits while the table does not: "1,000" becomes "1000" before
        // the search.
        std::erase(goal, ',');
        EXPECT_THAT(goal, testing::HasSubstr(mission->goalValue));
    }
}

TEST_F(DatasheetTest, EveryTextIsWrittenOnceInThreeLanguagesWithTheSameParameters) {
    // Matches the opening brace and the name, whatever follows: "{count:n0}" gives "count". An "@"
    // in the first group marks a reference to another text.
    const std::regex placeholder(R"(\{(@?)(\w+))");
    const auto parametersOf = [&](const std::string& text) {
        std::set<std::string> names;
        for (std::sregex_iterator match(text.begin(), text.end(), placeholder), end; match != end; ++match) {
            // A plain name is a parameter to compare between languages. A reference is not, but
            // its text has to be in the table: "{@Gun_Nova_Lv1}" needs an entry "Gun_Nova_Lv1".
            if (match->length(1) == 0)
                names.insert(match->str(2));
            else
                EXPECT_TRUE(Strings.Table().contains(match->str(2))) << text;
        }
        return names;
    };

    std::set<std::string> ids;
    // Reads the lines themselves and not the parsed `Strings`, so that a repeated id and a wrong
    // number of columns can be seen.
    for (const KCsvReader::Line& line : KCsvReader::Parse(Sheet.Bundle->StringTable).Lines()) {
        if (line.empty()) continue;
        ASSERT_EQ(line.size(), 5u) << testing::PrintToString(line);
        const std::string &id = line[1], &english = line[2];
        EXPECT_TRUE(ids.insert(id).second) << id << " is written twice";
        // English is among the texts although it equals itself, because `parametersOf` also checks
        // the references in it.
        for (const std::string& text : {english, line[3], line[4]}) {
            EXPECT_EQ(text.empty(), english.empty()) << id;
            const bool isDurationFormat = id.ends_with("_Time_Text");
            // "=ENG" has no placeholders of its own, so a comparison would fail wherever the
            // English text has some. Duration formats are not compared either.
            if (text != "=ENG" && !isDurationFormat) EXPECT_EQ(parametersOf(text), parametersOf(english)) << id;
        }
    }
}

TEST(DatasheetFiles, AFaultNamesItsFileAndLine) {
    for (const std::string fault :
         {R"(<Guns id="a"/>)", R"(<GunData id="a" prise="1"/>)", R"(<GunData id="Default_Lv1"/>)",
          R"(<StageModeData ratio="Dragon 1"/>)", R"(<MiscData stunDuration="1"/>)"}) {
        Flint::Content::Add("datasheet/Zzz.xml", "<datasheet>\n" + fault + "\n</datasheet>");
        EXPECT_THAT(Server::Datasheet::Load,
                    testing::ThrowsMessage<Flint::ContentError>(testing::HasSubstr("Zzz.xml:2")))
            << fault;
    }
    // JSON has no number for them, and the clients could not read the sheet.
    for (const std::string number : {"inf", "-Infinity", "nan"}) {
        Flint::Content::Add("datasheet/Zzz.xml", "<datasheet>\n<ChainKillData startCount='200' spriteScale='" + number +
                                                     "'/>\n</datasheet>");
        // The message must also quote the number as it was written. `Load` itself is passed,
        // because the matcher has to make the call to catch what it throws.
        EXPECT_THAT(Server::Datasheet::Load,
                    testing::ThrowsMessage<Flint::ContentError>(testing::AllOf(
                        testing::HasSubstr("Zzz.xml:2"), testing::HasSubstr('"' + number + "\" is not a number"))));
    }
    // Other tests in this program load the sheet too and would meet the faulty file. The checks
    // above do not leave the test when they fail, so this line is still reached.
    Flint::Content::RemoveAdded();
}

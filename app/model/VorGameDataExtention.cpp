/*
 * Looks up datasheet rows for the rest of the program, by scanning a list, by position, or by a
 * key built from a name and a level. Rows come back as shared pointers into the datasheet, so a
 * change made through one is seen by every holder. Most row lookups can come back null, which the
 * caller must check, while shapes fall back to the default hero and a missing upgrade key throws.
 */
#include "app/model/VorGameDataExtention.h"

#include <fmt/format.h>

namespace Vorlane::VorGameDataExtention {

namespace {

// Walks the whole table and compares levels as numbers, so Lv1, Lv2 and Lv10 give 10, although
// "_Lv10" sorts before "_Lv2" as text. One id with an unreadable level makes the search throw,
// even when it belongs to another key.
template <class T>
int HighestLevel(const RowMap<std::string, T>& table, std::string_view key) {
    std::optional<int> highest;
    for (const auto& [id, row] : table) {
        int level = 0;
        // The first match is compared with itself, so no starting level has to be assumed.
        if (VorGameData::SplitKeyLevel(id, level) == key) highest = std::max(highest.value_or(level), level);
    }
    // An empty optional tells an absent key from one whose highest level is 0.
    if (!highest) throw std::out_of_range(fmt::format("The datasheet has no levels of {}", key));
    return *highest;
}

// Works for any row type with a rebirthGold; a null row costs 0.
template <class T>
int RebirthGoldOf(const Row<T>& row) {
    return row ? row->rebirthGold : 0;
}

} // namespace

// Goes by position and never compares the row's stageId: stage 1 is the row at index 0.
// StageSetData must therefore be listed in id order, from 1 without gaps. An id outside the list
// gives null.
Row<VorGameData::StageSetDataT> GetStageData(const VorGameData& gameData, int stageId) {
    return stageId >= 1 && stageId <= std::ssize(gameData.StageSetData) ? gameData.StageSetData[stageId - 1] : nullptr;
}

Row<VorGameData::DailyMissionDataT> GetDailyMissionData(const VorGameData& gameData, int stageId) {
    return FindRow(gameData.DailyMissionData, [&](const auto& row) { return row.stageId == stageId; });
}

Row<VorGameData::RushStageSetT> GetRushStageData(const VorGameData& gameData, int stageId) {
    return FindRow(gameData.RushStageSetData, [&](const auto& row) { return row.stageId == stageId; });
}

// A story stage has its own price, while ranking and rush stages are priced by difficulty.
int GetRebirthGold(const VorGameData& gameData, StageId stageId) {
    switch (stageId.Type()) {
    case StageType::Staging: return RebirthGoldOf(GetStageData(gameData, stageId.Index()));
    case StageType::Ranking: return RebirthGoldOf(gameData.RebirthGoldData.Get(stageId.GetDifficulty(gameData)));
    case StageType::Rush: return RebirthGoldOf(gameData.RushRebirthGoldData.Get(stageId.GetDifficulty(gameData)));
    // Other stage types, such as daily missions, have no price in these tables.
    default: return 0;
    }
}

Row<VorGameData::EnemyDataT> FindEnemyData(const VorGameData& gameData, StageDifficulty stageType,
                                           EnemyType enemyType) {
    return FindRow(gameData.EnemyData,
                   [&](const auto& row) { return row.difficulty == stageType && row.type == enemyType; });
}

Row<VorGameData::NpcDataT> FindCivilianData(const VorGameData& gameData, StageDifficulty stageType,
                                            std::string_view id) {
    return FindRow(gameData.NpcData, [&](const auto& row) { return row.difficulty == stageType && row.id == id; });
}

// The level is part of the key: "Default" at level 2 is looked up as "Default_Lv2".
Row<VorGameData::GunDataT> GetGunData(const GunTable& gunData, std::string_view gunKey, int lv) {
    return gunData.Get(VorGameData::MergeKeyLevel(gunKey, lv));
}

Row<VorGameData::PlayerAdvanceDataT> GetAdvanceData(const AdvanceTable& advanceData, std::string_view advanceKey,
                                                    int lv) {
    return advanceData.Get(VorGameData::MergeKeyLevel(advanceKey, lv));
}

int GetMaxUpgrade(const GunTable& gunData, std::string_view gunKey) {
    return HighestLevel(gunData, gunKey);
}

int GetMaxUpgrade(const AdvanceTable& playerAdvances, std::string_view advanceKey) {
    return HighestLevel(playerAdvances, advanceKey);
}

Row<VorGameData::AchievementDataT> GetAchievementData(const VorGameData& gameData, int id, int step) {
    return FindRow(gameData.AchievementData, [&](const auto& row) { return row.id == id && row.step == step; });
}

// Steps keep their order in the table and are not sorted by number. The step check in
// ProcessAndValidate relies on this to catch rows that are out of order.
AchievementIdToSteps GroupByIds(const RowList<VorGameData::AchievementDataT>& achieveData) {
    AchievementIdToSteps groups;
    for (const auto& row : achieveData)
        groups[row->id].push_back(row);
    return groups;
}

// Empty when no background is open by default.
std::string GetDefaultBackground(const BackgroundTable& bgList) {
    const auto open = FindRow(bgList, [](const auto& row) { return row.defaultOpen; });
    return open ? open->asset : std::string();
}

bool IsValidBackground(const BackgroundTable& bgList, std::string_view asset) {
    return FindRow(bgList, [&](const auto& row) { return row.asset == asset; }) != nullptr;
}

// An unknown id gives the default hero's row, so PlayerData must hold that hero.
Row<VorGameData::ShapeDataT> GetShapeData(const VorGameData& gameData, std::string_view shapeId) {
    return gameData.PlayerData.at(gameData.PlayerData.contains(shapeId) ? shapeId : VorGameData::DefaultShapeId);
}

// A skin gives the hero it belongs to; a hero, having no base, gives its own id.
std::string GetBaseShapeId(const VorGameData& gameData, std::string_view shapeId) {
    return GetShapeData(gameData, shapeId)->baseShape.value_or(std::string(shapeId));
}

// Both must match, since different shapes can have a part of the same name.
Row<VorGameData::ColorCustomizeDataT> GetPartCustomizingData(const VorGameData& gameData, std::string_view shapeId,
                                                             std::string_view part) {
    return FindRow(gameData.ColorCustomizeData,
                   [&](const auto& row) { return row.shape == shapeId && row.part == part; });
}

Row<VorGameData::StageVideoAdsT> GetAds(const RowList<VorGameData::StageVideoAdsT>& stageAdsVideo,
                                        std::string_view id) {
    return FindRow(stageAdsVideo, [&](const auto& row) { return row.id == id; });
}

} // namespace Vorlane::VorGameDataExtention

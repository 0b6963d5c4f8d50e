#pragma once

#include "app/model/StageId.h"
#include "app/model/VorGameData.h"

namespace Vorlane {

/// The first row that `matches`, or null.
template <class T, class Predicate>
Row<T> FindRow(const RowList<T>& rows, Predicate matches) {
    for (const Row<T>& row : rows)
        if (matches(*row)) return row;
    return nullptr;
}

/// Lookups in the datasheet. A row that is not there is null. Nothing is cached: the tables are small, and so an
/// answer can never come from a datasheet that has been replaced.
namespace VorGameDataExtention {

using GunTable = RowMap<std::string, VorGameData::GunDataT>;
using AdvanceTable = RowMap<std::string, VorGameData::PlayerAdvanceDataT>;
using BackgroundTable = RowList<VorGameData::BackgroundDataT>;
using AchievementIdToSteps = KestLib::KOrderedMap<int, RowList<VorGameData::AchievementDataT>>;

/// By the story stage's number, from 1.
Row<VorGameData::StageSetDataT> GetStageData(const VorGameData& gameData, int stageId);
Row<VorGameData::DailyMissionDataT> GetDailyMissionData(const VorGameData& gameData, int stageId);
Row<VorGameData::RushStageSetT> GetRushStageData(const VorGameData& gameData, int stageId);
/// The price of a revival; 0 where the datasheet names none.
int GetRebirthGold(const VorGameData& gameData, StageId stageId);

Row<VorGameData::EnemyDataT> FindEnemyData(const VorGameData& gameData, StageDifficulty stageType, EnemyType enemyType);
Row<VorGameData::NpcDataT> FindCivilianData(const VorGameData& gameData, StageDifficulty stageType,
                                            std::string_view id);

Row<VorGameData::GunDataT> GetGunData(const GunTable& gunData, std::string_view gunKey, int lv);
Row<VorGameData::PlayerAdvanceDataT> GetAdvanceData(const AdvanceTable& advanceData, std::string_view advanceKey,
                                                    int lv);
/// The highest level. Both throw std::out_of_range for an unknown key.
int GetMaxUpgrade(const GunTable& gunData, std::string_view gunKey);
int GetMaxUpgrade(const AdvanceTable& playerAdvances, std::string_view advanceKey);
/// The row's id without its level.
inline std::string Extractkey(const VorGameData::GunDataT& row) {
    return VorGameData::SplitKeyLevel(row.id);
}
inline std::string Extractkey(const VorGameData::PlayerAdvanceDataT& row) {
    return VorGameData::SplitKeyLevel(row.id);
}

Row<VorGameData::AchievementDataT> GetAchievementData(const VorGameData& gameData, int id, int step);
AchievementIdToSteps GroupByIds(const RowList<VorGameData::AchievementDataT>& achieveData);

/// Empty when none is open from the start.
std::string GetDefaultBackground(const BackgroundTable& bgList);
bool IsValidBackground(const BackgroundTable& bgList, std::string_view asset);

/// An unknown shape gives the default hero, so the row's id is the one to go on with. Throws when even that is missing.
Row<VorGameData::ShapeDataT> GetShapeData(const VorGameData& gameData, std::string_view shapeId);
/// The hero that a skin belongs to; any other id is returned as it is.
std::string GetBaseShapeId(const VorGameData& gameData, std::string_view shapeId);
Row<VorGameData::ColorCustomizeDataT> GetPartCustomizingData(const VorGameData& gameData, std::string_view shapeId,
                                                             std::string_view part);

Row<VorGameData::StageVideoAdsT> GetAds(const RowList<VorGameData::StageVideoAdsT>& stageAdsVideo, std::string_view id);

} // namespace VorGameDataExtention
} // namespace Vorlane

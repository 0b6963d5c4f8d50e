/*
 * Answers questions about an account by matching what it owns with the rows of the datasheet
 * passed in, and changes its records, flags, colours and daily count in place. Several fields are
 * packed: record keys come from StageId::Pack, colour keys from PartKey, and DailyMission holds a
 * date with a count, so readers and writers must share the same helpers. The gear lookups also
 * serve EquipmentData, which asks for the default in place of what is not owned.
 */
#include "app/model/VorAccount.h"

#include "app/model/VorGameDataExtention.h"
#include "foundation/KDateTime.h"
#include "foundation/KExtenstion.h"
#include "foundation/KUtil.h"

#include <fmt/format.h>

namespace Vorlane {

using namespace KestLib;
using KExtenstion::Contains;

namespace {

constexpr int PlaysPerDayLimit = 100;

// The 1 is 64 bits wide so that flags above bit 31 would fit too; DeviceLinked, number 1, gives
// mask 2.
uint64_t Mask(ServerBitFlags flag) {
    return uint64_t{1} << static_cast<unsigned>(flag) % 64;
}

std::string PartKey(std::string_view shapeId, std::string_view part) {
    return fmt::format("{}_{}", shapeId, part);
}

// With 25010203 stored, the plays are 3 on day 250102 and 0 on any other day, so the count starts
// afresh without a reset. A day's count must stay below 100, or it would carry into the date.
int MissionPlays(int dailyMission, int today) {
    return dailyMission / PlaysPerDayLimit == today ? dailyMission % PlaysPerDayLimit : 0;
}

} // namespace

void VorAccount::Update(const VorAccount& account) {
    // Saved by value first, because the assignment overwrites every field.
    const auto own = std::pair(CreateDateNum, NewRankingRecord);
    *this = account;
    std::tie(CreateDateNum, NewRankingRecord) = own;
}

int VorAccount::GetGunLevel(std::string_view gunKey) const {
    return gunKey.empty() || gunKey == VorGameData::DefaultGunKey ? 1 : GunInventory3.Get(gunKey);
}

Row<VorGameData::GunDataT> VorAccount::GetInvenGunData(const VorGameData& gameData, std::string_view gunKey,
                                                       bool defaultIfNotExist) const {
    if (!HaveGun(gunKey) && !defaultIfNotExist) return nullptr;
    // The empty key passes HaveGun, so it needs its own test to become a real key before the row
    // is looked up.
    if (!HaveGun(gunKey) || gunKey.empty()) gunKey = VorGameData::DefaultGunKey;
    return VorGameDataExtention::GetGunData(gameData.GunData, gunKey, GetGunLevel(gunKey));
}

Row<VorGameData::ShapeDataT> VorAccount::GetInvenShapeData(const VorGameData& gameData, std::string_view shapeId,
                                                           bool defaultIfNotExist) const {
    // An owned shape that the datasheet lacks is treated like one that is not owned.
    if (Contains(ShapeInventory, shapeId) && gameData.PlayerData.contains(shapeId))
        return gameData.PlayerData.at(shapeId);
    // The default hero is found even when the inventory does not list it, so HaveShape is true for
    // it.
    if (defaultIfNotExist || shapeId == VorGameData::DefaultShapeId)
        return gameData.PlayerData.at(VorGameData::DefaultShapeId);
    return nullptr;
}

bool VorAccount::HaveShape(const VorGameData& gameData, std::string_view shapeId) const {
    return GetInvenShapeData(gameData, shapeId, /*defaultIfNotExist=*/false) != nullptr;
}

RowList<VorGameData::PlayerAdvanceDataT> VorAccount::GetPlayerAdvances(const VorGameData& gameData) const {
    RowList<VorGameData::PlayerAdvanceDataT> rows;
    // Abilities whose key and level have no row are left out, so the list may be shorter than
    // PlayerAdvances.
    for (const auto& [key, level] : PlayerAdvances)
        if (auto row = VorGameDataExtention::GetAdvanceData(gameData.PlayerAdvanceData, key, level))
            rows.push_back(std::move(row));
    return rows;
}

bool VorAccount::HaveBackgroundAsset(const VorGameData& gameData, std::string_view asset) const {
    const auto openToAll = [&](const auto& row) { return row.asset == asset && row.defaultOpen; };
    return FindRow(gameData.BackgroundList, openToAll) || Contains(BackgroundInventory, asset);
}

void VorAccount::AddBackgroundAsset(const std::string& asset) {
    if (!Contains(BackgroundInventory, asset)) BackgroundInventory.push_back(asset);
}

bool VorAccount::SetStageRecord(StageId stageId, const StageRecord& record, bool& isNewRecord) {
    // Points into Records, so all comparisons with the old record are made before the new one is
    // written.
    const StageRecord* stored = Records.Find(stageId.Pack());
    const bool first = stored == nullptr;
    isNewRecord = first || stored->Point < record.Point;

    // Equal stars replace a story record even with fewer points: 400 points over a stored 500,
    // both with three stars, are kept while isNewRecord is false. Rush and mission results are not
    // stored, but both outputs are still set for them.
    const bool keep = stageId.Type() == StageType::Staging ? first || stored->GetGrade() <= record.GetGrade()
                                                           : stageId.Type() == StageType::Ranking && isNewRecord;
    if (keep) Records[stageId.Pack()] = record;
    return first;
}

bool VorAccount::ClearPreviousSeasonRecords(int currentSeasonNum) {
    // Records of the trial season 1 carried over into season 2.
    if (RankingSeasonNum == 1) RankingSeasonNum = 2;
    // Season 0 means no season is noted, so it does not count as outdated.
    const bool outdated = RankingSeasonNum >= 1 && RankingSeasonNum != currentSeasonNum;
    // While NewRankingRecord is false the records are cleared whatever their season. Setting it
    // below, with the season at 0, makes a repeated call return false.
    if (!outdated && NewRankingRecord) return false;

    RankingSeasonNum = 0;
    NewRankingRecord = true;
    for (const StageDifficulty difficulty : Ranking::Difficulties)
        ClearStageRecord({StageType::Ranking, difficulty});
    return true;
}

// Returns 0 when there is no story record. Records with 0 points count here, though not in
// GetStageTotalGrade.
int VorAccount::GetMaxClearedStageId() const {
    int highest = 0;
    for (const auto& [packed, record] : Records)
        if (StageId::IsStaging(packed)) highest = std::max(highest, StageId::Unpack(packed).Index());
    return highest;
}

int VorAccount::GetStageTotalGrade() const {
    int total = 0;
    for (const auto& [packed, record] : Records)
        if (StageId::IsStaging(packed) && record.Point > 0) total += record.GetGrade();
    return total;
}

Row<VorGameData::AchievementDataT>
VorAccount::GetAchievementActiveStep(int achieveId, const RowList<VorGameData::AchievementDataT>& steps) const {
    // The count of completed steps is also the index of the next one: after 2 of 3 steps it picks
    // steps[2], and after 3 it is past the end.
    return KUtil::GetAtSafe(steps, GetAchievementStepInfo(achieveId).CompletedStep);
}

bool VorAccount::AlreadyPurchased(std::string_view productId) const {
    return Contains(PurchasedProducts, productId);
}

bool VorAccount::HaveMuffler() const {
    return AlreadyPurchased(MufflerId) || Contains(EquippedItems, MufflerId);
}

std::vector<std::string> VorAccount::GetEquippedItemIds() const {
    std::vector<std::string> ids;
    // The muffler may come from a purchase, from EquippedItems or from both; the check below lists
    // it once, so PlayerStat adds its bonus once.
    if (HaveMuffler()) ids.emplace_back(MufflerId);
    for (const std::string& item : EquippedItems)
        if (!Contains(ids, item)) ids.push_back(item);
    return ids;
}

bool VorAccount::GetServerBitFlags(ServerBitFlags flag) const {
    return (SvrBitFlags & Mask(flag)) != 0;
}

void VorAccount::SetServerBitFlags(ServerBitFlags flag, bool value) {
    SvrBitFlags = value ? SvrBitFlags | Mask(flag) : SvrBitFlags & ~Mask(flag);
}

bool VorAccount::IsPushEnabled() const {
    // The bit means off, so an account with BitFlags 0 has push enabled.
    constexpr uint64_t NoPush = 1 << 1;
    return (BitFlags & NoPush) == 0;
}

std::string VorAccount::GetPartsColor(std::string_view shapeId, std::string_view part) const {
    return PartsColor.Get(PartKey(shapeId, part));
}

bool VorAccount::ChangePartsColor(std::string_view shapeId, std::string_view part, const std::string& color) {
    // Creates an empty entry for a part without a colour, and an empty entry counts as changed
    // whatever the new colour is.
    std::string& stored = PartsColor[PartKey(shapeId, part)];
    if (!stored.empty() && stored == color) return false;
    stored = color;
    return true;
}

PartColors VorAccount::FilterPartsColor(std::string_view shapeId) const {
    PartColors colors;
    // An empty id is a prefix of every key and would mix the colours of all shapes.
    if (shapeId.empty()) return colors;
    for (const auto& [key, color] : PartsColor)
        if (key.starts_with(shapeId) && key.size() > shapeId.size()) colors[key.substr(shapeId.size() + 1)] = color;
    return colors;
}

bool VorAccount::IsDailyMissionAvailable(const VorGameData& gameData, int today) const {
    // Without DailyMissionInfo no mission is available.
    return gameData.DailyMissionInfo && MissionPlays(DailyMission, today) < gameData.DailyMissionInfo->dailyCount;
}

bool VorAccount::IsDailyMissionAvailable(const VorGameData& gameData) const {
    return IsDailyMissionAvailable(gameData, KDateTime::YYMMDD());
}

void VorAccount::AddDailyMissionCount(int today) {
    // Rebuilds the whole number, so the first play of a new day replaces the old date and gives a
    // count of 1.
    DailyMission = today * PlaysPerDayLimit + MissionPlays(DailyMission, today) + 1;
}

void VorAccount::AddDailyMissionCount() {
    AddDailyMissionCount(KDateTime::YYMMDD());
}

} // namespace Vorlane

#pragma once

#include "app/model/StageId.h"
#include "app/model/StageRecord.h"
#include "app/model/VorGameData.h"

namespace Vorlane {

enum class AccountVersion { Dev = 1, Beta, FinalRelease, SoftLaunch };
BOOST_DESCRIBE_ENUM(AccountVersion, Dev, Beta, FinalRelease, SoftLaunch)

/// Bit numbers of the flags that only the server sets.
enum class ServerBitFlags { Renamed, DeviceLinked, Count };

struct UserInfo {
    std::string Name;
    std::string Thumbnail; ///< The address of a picture.

    bool IsEmpty() const { return Name.empty(); }
    bool IsValid() const { return !IsEmpty(); }
    bool operator==(const UserInfo&) const = default;
};
BOOST_DESCRIBE_STRUCT(UserInfo, (), (Name, Thumbnail))

/// The counters that achievements are measured by.
struct AchieveMeasure {
    int GainGold = 0;
    int MaxChainKill = 0;
    int UseBulletTime = 0;
    int UseSkillShot = 0;
    int AdsCount = 0;
    int LoginDateCount = 0;
    int Flags = 0; ///< One bit for each AchievementCondition.

    bool HaveFlag(AchievementCondition cond) const { return (Flags & Mask(cond)) != 0; }
    void SetFlag(AchievementCondition cond, bool value = true) {
        Flags = value ? Flags | Mask(cond) : Flags & ~Mask(cond);
    }
    void ClearFlag(AchievementCondition cond) { SetFlag(cond, false); }

private:
    static int Mask(AchievementCondition cond) { return static_cast<int>(1u << static_cast<unsigned>(cond) % 32); }
};
BOOST_DESCRIBE_STRUCT(AchieveMeasure, (),
                      (GainGold, MaxChainKill, UseBulletTime, UseSkillShot, AdsCount, LoginDateCount, Flags))

/// How far one achievement has come. The account keeps both counts in one number, a byte each.
struct AchievementStepInfo {
    int CompletedStep = 0;
    int RewardReceivedStep = 0;

    static AchievementStepInfo Unpack(int packed) { return {packed & 0xFF, packed >> 8}; }
    int Pack() const { return (RewardReceivedStep & 0xFF) << 8 | (CompletedStep & 0xFF); }
};

/// The player's account. The server owns it; the game keeps one copy, which replies refresh. Queries that need the
/// datasheet are handed it, since the server and the game each have their own.
struct VorAccount {
    AccountVersion Version = AccountVersion::SoftLaunch;
    std::string Id; ///< All that a login needs: never show or log it.
    Vorlane::UserInfo UserInfo;
    int PlayCount = 0;
    int TotalGold = 0;
    KestLib::KOrderedMap<std::string, int> GunInventory3; ///< The level owned, by gun key.
    std::vector<std::string> ShapeInventory;
    std::vector<std::string> BackgroundInventory;
    KestLib::KOrderedMap<std::string, int> PlayerAdvances; ///< The level owned, by ability key.
    KestLib::KOrderedMap<int, StageRecord> Records;        ///< By packed stage id.
    KestLib::KOrderedMap<int, int> Achievements;           ///< Packed AchievementStepInfo, by id.
    Vorlane::AchieveMeasure AchieveMeasure;
    std::vector<std::string> PurchasedProducts;
    int CreateDateNum = 0;
    int LastLoginDateNum = 0;
    int AdShownTime = 0;   ///< When the shop's ad was last watched.
    uint64_t BitFlags = 0; ///< The server's copy of the device's flags.
    uint64_t SvrBitFlags = 0;
    std::string PushId;
    std::vector<std::string> EquippedItems;
    KestLib::KOrderedMap<std::string, int> EquippedItems2;
    KestLib::KOrderedMap<std::string, int> ReceivedEvents2;
    PartColors PartsColor; ///< By shape id + "_" + part.
    int RankingSeasonNum = 0;
    bool NewRankingRecord = false;
    int DailyMission = 0; ///< yymmdd x 100 + that day's plays.

    static constexpr std::string_view MufflerId = "muffler_1";

    /// Takes every field of `account` except CreateDateNum and NewRankingRecord, which are the device's own.
    void Update(const VorAccount& account);

    /// 0 for a gun that is not owned. The empty key means the default gun, which is always level 1.
    int GetGunLevel(std::string_view gunKey) const;
    bool HaveGun(std::string_view gunKey) const { return GetGunLevel(gunKey) > 0; }
    /// The row of the level that is owned; for another gun, null or the default gun.
    Row<VorGameData::GunDataT> GetInvenGunData(const VorGameData& gameData, std::string_view gunKey,
                                               bool defaultIfNotExist) const;

    /// The row of an owned shape; for another, null or the default hero.
    Row<VorGameData::ShapeDataT> GetInvenShapeData(const VorGameData& gameData, std::string_view shapeId,
                                                   bool defaultIfNotExist) const;
    bool HaveShape(const VorGameData& gameData, std::string_view shapeId) const;

    RowList<VorGameData::PlayerAdvanceDataT> GetPlayerAdvances(const VorGameData& gameData) const;
    int GetPlayerAdvanceLevel(std::string_view key) const { return PlayerAdvances.Get(key); }

    bool HaveBackgroundAsset(const VorGameData& gameData, std::string_view asset) const;
    void AddBackgroundAsset(const std::string& asset);

    /// An empty record when there is none.
    StageRecord GetStageRecord(StageId stageId) const { return Records.Get(stageId.Pack()); }
    StageRecord GetStageRecord(StageDifficulty difficulty) const {
        return Records.Get(StageId::RankingPackId(difficulty));
    }
    /// Keeps a story record unless it has fewer stars, a ranking record when it has more points, and no other.
    /// True when the stage had no record before.
    bool SetStageRecord(StageId stageId, const StageRecord& record, bool& isNewRecord);
    void ClearStageRecord(StageId stageId) { Records.erase(stageId.Pack()); }
    /// Drops the ranking records of another season; true when it did.
    bool ClearPreviousSeasonRecords(int currentSeasonNum);
    int GetMaxClearedStageId() const;
    int GetStageTotalGrade() const;

    AchievementStepInfo GetAchievementStepInfo(int achieveId) const {
        return AchievementStepInfo::Unpack(Achievements.Get(achieveId));
    }
    /// The next step to complete; null when all are.
    Row<VorGameData::AchievementDataT>
    GetAchievementActiveStep(int achieveId, const RowList<VorGameData::AchievementDataT>& steps) const;

    bool AlreadyPurchased(std::string_view productId) const;
    bool HaveMuffler() const;
    std::vector<std::string> GetEquippedItemIds() const;

    bool GetServerBitFlags(ServerBitFlags flag) const;
    void SetServerBitFlags(ServerBitFlags flag, bool value);
    bool HaveNameChanged() const { return GetServerBitFlags(ServerBitFlags::Renamed); }
    void SetNameChanged() { SetServerBitFlags(ServerBitFlags::Renamed, true); }
    bool IsPushEnabled() const;

    /// Empty when the part has its original colour.
    std::string GetPartsColor(std::string_view shapeId, std::string_view part) const;
    /// False when the part has that colour already.
    bool ChangePartsColor(std::string_view shapeId, std::string_view part, const std::string& color);
    /// One shape's colours, by part.
    PartColors FilterPartsColor(std::string_view shapeId) const;

    /// `today` is yymmdd; the forms without it go by the device's date.
    bool IsDailyMissionAvailable(const VorGameData& gameData, int today) const;
    bool IsDailyMissionAvailable(const VorGameData& gameData) const;
    void AddDailyMissionCount(int today);
    void AddDailyMissionCount();
    void ResetDailyMissionCount() { DailyMission = 0; }
};
BOOST_DESCRIBE_STRUCT(VorAccount, (),
                      (Version, Id, UserInfo, PlayCount, TotalGold, GunInventory3, ShapeInventory, BackgroundInventory,
                       PlayerAdvances, Records, Achievements, AchieveMeasure, PurchasedProducts, CreateDateNum,
                       LastLoginDateNum, AdShownTime, BitFlags, SvrBitFlags, PushId, EquippedItems, EquippedItems2,
                       ReceivedEvents2, PartsColor, RankingSeasonNum, NewRankingRecord, DailyMission))

/// The hero and the gun that the player goes in with.
struct EquipmentData {
    Row<VorGameData::ShapeDataT> ShapeData;
    Row<VorGameData::GunDataT> GunData;

    /// What the account does not own is replaced by the default.
    static EquipmentData FromInventory(const VorGameData& gameData, const VorAccount& account, std::string_view gunKey,
                                       std::string_view shapeId) {
        return {account.GetInvenShapeData(gameData, shapeId, true), account.GetInvenGunData(gameData, gunKey, true)};
    }
};

} // namespace Vorlane

template <>
struct std::hash<Vorlane::UserInfo> {
    size_t operator()(const Vorlane::UserInfo& user) const {
        return hash<string>{}(user.Name) ^ hash<string>{}(user.Thumbnail);
    }
};

#pragma once

#include "app/model/PlayerStat.h"
#include "app/model/VorAccount.h"

namespace Vorlane {

// The records that packets carry. Times are seconds of the game clock, and dates are yyyymmdd.

enum class MailType { None, SeasonRewardGold, SeasonRewardItem, Event };
BOOST_DESCRIBE_ENUM(MailType, None, SeasonRewardGold, SeasonRewardItem, Event)

enum class DeviceType { None, Android, iOS };
BOOST_DESCRIBE_ENUM(DeviceType, None, Android, iOS)

/// What the player chose for a run.
struct StageStartInfo {
    int StageId = 0; ///< Packed.
    std::string ShapeId;
    std::string GunKey;
    std::string BackgroundId;
    std::string VideoAdsId; ///< The ad that was watched for a bonus, if any.
    bool Retry = false;
};
BOOST_DESCRIBE_STRUCT(StageStartInfo, (), (StageId, ShapeId, GunKey, BackgroundId, VideoAdsId, Retry))

/// A run that the server has started.
struct StageRunInfo {
    std::string RunId;
    int StartTime = 0;
    int FinishTime = 0;
    bool Revived = false;
    StageStartInfo StartInfo; ///< As the server accepted it.
    int GoldBonusStat = 0;
    int GoldForDouble = 0; ///< What an ad after the run would pay.
};
BOOST_DESCRIBE_STRUCT(StageRunInfo, (),
                      (RunId, StartTime, FinishTime, Revived, StartInfo, GoldBonusStat, GoldForDouble))

struct StageGoldInfo {
    int TotalGold = 0;
    int GoldBonus = 0; ///< Percent.
    int FirstClearGold = 0;

    /// Splits the gold, less that of a first clear, into what was earned and what the bonus added.
    void ExtractGold(int& pureGold, int& bonusGold) const;
};
BOOST_DESCRIBE_STRUCT(StageGoldInfo, (), (TotalGold, GoldBonus, FirstClearGold))

/// The state of the day's rush.
struct RushInfo {
    int DateNum = 0;
    std::vector<std::string> UsedShapeIds; ///< Heroes that fell today.
    int Progress = 0;                      ///< Stages cleared.
    std::vector<int> StageIds;
    bool Revived = false;

    /// Seconds left of that day; negative once it has passed.
    int GetRemainSec() const;
};
BOOST_DESCRIBE_STRUCT(RushInfo, (), (DateNum, UsedShapeIds, Progress, StageIds, Revived))

struct RankItem {
    UserInfo User;
    StageRecord Record;
    int SeasonNum = 0;
};
BOOST_DESCRIBE_STRUCT(RankItem, (), (User, Record, SeasonNum))

struct SeasonData {
    int SeasonNum = 0;
    int FinishTime = 0;
    /// By place, which may be empty.
    KestLib::KOrderedMap<StageDifficulty, std::vector<std::optional<RankItem>>> Rankers;
};
BOOST_DESCRIBE_STRUCT(SeasonData, (), (SeasonNum, FinishTime, Rankers))

/// One page of a leaderboard, and where the player stands in it.
struct LeaderBoardData {
    struct Entry {
        int Rank = 0;
        std::shared_ptr<RankItem> Item;
    };

    StageDifficulty Difficulty{};
    int MyRank2 = 0;
    Entry MyRank;
    /// The player's own row is under the account id, the others under aliases.
    KestLib::KOrderedMap<std::string, Entry> Globals;

    void AddEntry(std::string_view accountId, int rank, std::shared_ptr<RankItem> item) {
        Globals[accountId] = {rank, std::move(item)};
    }
};
BOOST_DESCRIBE_STRUCT(LeaderBoardData::Entry, (), (Rank, Item))
BOOST_DESCRIBE_STRUCT(LeaderBoardData, (), (Difficulty, MyRank2, MyRank, Globals))

/// News of a reward that the account already holds.
struct MailItem {
    std::string Id;
    int SentTime = 0;
    Vorlane::MailType MailType{};
    std::string MessageId;
    int Gold = 0;
    std::string Data; ///< An item id.
};
BOOST_DESCRIBE_STRUCT(MailItem, (), (Id, SentTime, MailType, MessageId, Gold, Data))

struct SocialInfo {
    std::string Thumbnail;
};
BOOST_DESCRIBE_STRUCT(SocialInfo, (), (Thumbnail))

/// The datasheet and the texts, as the login brings them and the device caches them.
struct S_Datasheet {
    std::string Hash2;       ///< The version: it changes whenever either text does.
    std::string GameData;    ///< JSON of VorGameData.
    std::string StringTable; ///< CSV.
    KestLib::KOrderedMap<std::string, std::string> OtherData;
};
BOOST_DESCRIBE_STRUCT(S_Datasheet, (), (Hash2, GameData, StringTable, OtherData))

struct DeviceLogInfo {
    std::string OSName;
    std::string DeviceModel;
    int Memory = 0; ///< Megabytes.

    DeviceType GetDeviceType() const;
};
BOOST_DESCRIBE_STRUCT(DeviceLogInfo, (), (OSName, DeviceModel, Memory))

} // namespace Vorlane

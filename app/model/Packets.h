/*
 * Declares the records that requests are filled into and replies are read from, as plain
 * aggregates whose fields are listed for Boost.Describe, so that generic code can walk them by
 * name. A caller such as the developer panel fills a C_ record and passes it with the packet's
 * name to ServerComm, and its handler gets the S_ record. A field added to a struct has to go into
 * its describe list as well, or such code does not see it. Optionals and shared pointers may be
 * empty, so a reader tests them first.
 */
#pragma once

#include "app/model/Payloads.h"

namespace Vorlane {

// The protocol. C_Name is the request of the packet "Name", S_Name its reply, and E_ the numbers with which the
// server refuses it. "StageVideo" uses the StageVideoAds records, "AchieveFlag" is answered by S_Achieve and
// "PurchaseGold" by S_Purchase. docs/server.md tells what the server does with each.

struct C_LeaderBoard {
    // Left unset this is Easy, which is 0; None is -1 and has to be set by name.
    StageDifficulty Difficulty{};
    int AdditionalRank = 0;
    int RankStart = 0;
    int RankStop = 0;
};
BOOST_DESCRIBE_STRUCT(C_LeaderBoard, (), (Difficulty, AdditionalRank, RankStart, RankStop))

struct S_LeaderBoard {
    std::shared_ptr<LeaderBoardData> Data;
    int AdditionalRank = 0;
    std::vector<SeasonData> Seasons;
    int SeasonRewardedGold = 0;
    std::string SeasonRewardedItem;
};
BOOST_DESCRIBE_STRUCT(S_LeaderBoard, (), (Data, AdditionalRank, Seasons, SeasonRewardedGold, SeasonRewardedItem))

enum class E_LeaderBoard { OutOfRange };

struct C_Login {
    int ClientVersion = 0;
    std::string Locale;
    int TimeZone = 0; ///< Hours ahead of UTC.
    // The three platform fields are optional, so that having no platform account differs from
    // having an empty name.
    std::optional<std::string> PlatformId;
    std::optional<std::string> PlatformName;
    std::optional<std::string> PlatformThumbnail;
    std::string AccountId;
    std::string DatasheetHash2; ///< Of the cached datasheet.
    int LastRankingStageId = 0;
    DeviceLogInfo DeviceInfo;
    bool ConfirmOverride = false;
};
BOOST_DESCRIBE_STRUCT(C_Login, (),
                      (ClientVersion, Locale, TimeZone, PlatformId, PlatformName, PlatformThumbnail, AccountId,
                       DatasheetHash2, LastRankingStageId, DeviceInfo, ConfirmOverride))

struct S_Login {
    std::string SessionId;
    // Takes over from PacketConst::InitialCipherKey, the key of the login itself. The text has to
    // be decoded to bytes before use.
    std::string CipherKey; ///< Base64.
    // The account is optional here and in the replies below that carry one, so a handler has to
    // allow for its absence.
    std::optional<VorAccount> Account;
    std::shared_ptr<S_Datasheet> Datasheet; ///< Null when the cached one is current.
    int ServerNow = 0;
    bool IdBinded = false;
    int Token = 0; ///< The developer grant, for a developer.
    uint64_t ServerSavedFlags = 0;
    std::shared_ptr<S_LeaderBoard> RankingData2;
    int DailyRewardGold = 0;
    std::vector<MailItem> Mails;
    // The type is written with its namespace because the field has the same name: plain RushInfo
    // would change its meaning within the struct, which C++ does not allow.
    std::shared_ptr<Vorlane::RushInfo> RushInfo;
};
BOOST_DESCRIBE_STRUCT(S_Login, (),
                      (SessionId, CipherKey, Account, Datasheet, ServerNow, IdBinded, Token, ServerSavedFlags,
                       RankingData2, DailyRewardGold, Mails, RushInfo))

enum class E_Login {
    // The position is the number on the wire, from AccountNotFound at 0 to PrevAccountOverriding
    // at 4, so a new refusal goes at the end. A number has a meaning only together with its
    // packet: 1 is AuthCodeRequired for a login but AlreadyHave for a gun.
    AccountNotFound,
    AuthCodeRequired,
    PrevLoginYetFinished,
    NotSupportedVersion,
    PrevAccountOverriding
};

struct C_BuyGun {
    std::string GunId; ///< With its level: "Viper_Lv2".
};
BOOST_DESCRIBE_STRUCT(C_BuyGun, (), (GunId))

struct S_BuyGun {
    std::optional<VorAccount> Account;
};
BOOST_DESCRIBE_STRUCT(S_BuyGun, (), (Account))

enum class E_Gun { InvalidGun, AlreadyHave, NotEnoughGold, Locked };

struct C_BuyAdvance {
    std::string AdvanceId; ///< With its level.
};
BOOST_DESCRIBE_STRUCT(C_BuyAdvance, (), (AdvanceId))

struct S_BuyAdvance {
    std::optional<VorAccount> Account;
};
BOOST_DESCRIBE_STRUCT(S_BuyAdvance, (), (Account))

enum class E_Advance { InvalidAdvance, AlreadyHave, NotEnoughGold };

struct C_StageStart {
    StageStartInfo StartInfo;
};
BOOST_DESCRIBE_STRUCT(C_StageStart, (), (StartInfo))

struct S_StageStart {
    std::shared_ptr<StageRunInfo> RunInfo;
    std::shared_ptr<Vorlane::PlayerStat> PlayerStat;
    std::shared_ptr<Vorlane::RushInfo> RushInfo;
};
BOOST_DESCRIBE_STRUCT(S_StageStart, (), (RunInfo, PlayerStat, RushInfo))

enum class E_Stage { InvalidStage, Locked, ResultRefused, NoPush, NotAvailable };

struct C_StageResult {
    // Ties the result to one run; the revival and video requests carry the same field.
    std::string RunId;
    // A record left at its defaults reports a stage that did not fail, so a failure has to be set.
    bool StageFailed = false;
    StageRecord Record;
    StagePlayLog PlayLog;
    // Room for 64 flags. A mask must be shifted from a 64-bit one, as a 32-bit int cannot reach
    // the upper half.
    uint64_t BitFlags = 0;
};
BOOST_DESCRIBE_STRUCT(C_StageResult, (), (RunId, StageFailed, Record, PlayLog, BitFlags))

struct S_StageResult {
    std::optional<VorAccount> Account;
    StageGoldInfo GoldInfo;
    bool IsNewRecord = false;
    bool FirstClear = false;
    int CurrRank = 0;
    int PrevRank = 0;
    std::vector<MailItem> EventMails;
    std::shared_ptr<Vorlane::RushInfo> RushInfo;
};
BOOST_DESCRIBE_STRUCT(S_StageResult, (),
                      (Account, GoldInfo, IsNewRecord, FirstClear, CurrRank, PrevRank, EventMails, RushInfo))

struct C_StageRevival {
    std::string RunId;
    bool ByAds = false;
    std::optional<std::string> RushShapeId; ///< The hero who carries a rush on.
};
BOOST_DESCRIBE_STRUCT(C_StageRevival, (), (RunId, ByAds, RushShapeId))

struct S_StageRevival {
    std::optional<VorAccount> Account;
    std::string NewShapeId;
    // No namespace is needed here, since no field of this struct is called PlayerStat.
    std::shared_ptr<PlayerStat> NewShapeStat;
    std::shared_ptr<Vorlane::RushInfo> RushInfo;
};
BOOST_DESCRIBE_STRUCT(S_StageRevival, (), (Account, NewShapeId, NewShapeStat, RushInfo))

struct C_StageVideoAds {
    std::string RunId;
    std::optional<std::string> Provider;
};
BOOST_DESCRIBE_STRUCT(C_StageVideoAds, (), (RunId, Provider))

struct S_StageVideoAds {
    std::optional<VorAccount> Account;
    int Gold = 0;
};
BOOST_DESCRIBE_STRUCT(S_StageVideoAds, (), (Account, Gold))

struct C_Rush {};
// A record without fields is still described, with empty lists of bases and members, so that
// generic code can treat it like the others.
BOOST_DESCRIBE_STRUCT(C_Rush, (), ())

struct S_Rush {
    std::shared_ptr<Vorlane::RushInfo> RushInfo;
};
BOOST_DESCRIBE_STRUCT(S_Rush, (), (RushInfo))

enum class E_Rush { NotAvailable };

struct C_DailyReward {
    bool AdsShown = false;
};
BOOST_DESCRIBE_STRUCT(C_DailyReward, (), (AdsShown))

struct S_DailyReward {
    std::optional<VorAccount> Account;
    int Gold = 0;
};
BOOST_DESCRIBE_STRUCT(S_DailyReward, (), (Account, Gold))

enum class E_DailyReward { Invalid, NotAvailable };

struct C_Achieve {
    int AchieveId = 0;
    int Step = 0;
};
BOOST_DESCRIBE_STRUCT(C_Achieve, (), (AchieveId, Step))

struct S_Achieve {
    std::optional<VorAccount> Account;
    int TotalGoldReward = 0;
};
BOOST_DESCRIBE_STRUCT(S_Achieve, (), (Account, TotalGoldReward))

enum class E_Achieve { InvalidAchieve, NotCompleted, AlreadyReceiveReward };

struct C_AchieveFlag {
    // Unset this is None, which is 0 in this enum.
    AchievementCondition Flag{};
};
BOOST_DESCRIBE_STRUCT(C_AchieveFlag, (), (Flag))

struct C_Customize {
    std::string ShapeId;
    PartColors Colors;
};
BOOST_DESCRIBE_STRUCT(C_Customize, (), (ShapeId, Colors))

struct S_Customize {
    std::optional<VorAccount> Account;
};
BOOST_DESCRIBE_STRUCT(S_Customize, (), (Account))

enum class E_Customize { InvalidPart, NotEnoughGold };

struct C_Rename {
    std::string NewName;
};
BOOST_DESCRIBE_STRUCT(C_Rename, (), (NewName))

struct S_Rename {
    // This reply carries the name alone and no account.
    std::string NewName;
};
BOOST_DESCRIBE_STRUCT(S_Rename, (), (NewName))

enum class E_Rename { InvalidName, AlreadyChanged, ExistingName };

struct C_Bind {
    std::string PlatformId;
    Vorlane::SocialInfo SocialInfo;
};
BOOST_DESCRIBE_STRUCT(C_Bind, (), (PlatformId, SocialInfo))

struct S_Bind {
    std::optional<VorAccount> Account;
};
BOOST_DESCRIBE_STRUCT(S_Bind, (), (Account))

enum class E_Bind { InvalidId, LoginRequired, AlreadyBound };

struct C_DeviceLink {
    DeviceType Type{};
    std::string Code;
    std::string PlatformId;
};
BOOST_DESCRIBE_STRUCT(C_DeviceLink, (), (Type, Code, PlatformId))

struct S_DeviceLink {
    std::string Code;
    std::string AccountId;
};
BOOST_DESCRIBE_STRUCT(S_DeviceLink, (), (Code, AccountId))

enum class E_DeviceLink { InvalidCode, SameType, AlreadyLinked };

struct C_SyncFlags {
    uint64_t BitFlags = 0;
};
BOOST_DESCRIBE_STRUCT(C_SyncFlags, (), (BitFlags))

struct S_SyncFlags {};
BOOST_DESCRIBE_STRUCT(S_SyncFlags, (), ())

struct C_Dev {
    // Picks the operation; the arguments serve whichever needs them. The panel's AuthDev puts the
    // typed number in IntArg and leaves the other two at their defaults. It names this field in a
    // designated initialiser, so the struct must stay an aggregate, without constructors.
    std::string Command;
    std::string StrArg;
    int IntArg = 0;
    float FloatArg = 0;
};
BOOST_DESCRIBE_STRUCT(C_Dev, (), (Command, StrArg, IntArg, FloatArg))

struct S_Dev {
    std::optional<VorAccount> Account;
    // For AuthDev the panel compares this with BuildSettings::DevGrant to switch developer mode on
    // or off.
    int Result = 0;
};
BOOST_DESCRIBE_STRUCT(S_Dev, (), (Account, Result))

struct C_Purchase {
    std::string ProductId;
};
BOOST_DESCRIBE_STRUCT(C_Purchase, (), (ProductId))

struct S_Purchase {
    std::optional<VorAccount> Account;
    int BonusGold = 0;
};
BOOST_DESCRIBE_STRUCT(S_Purchase, (), (Account, BonusGold))

enum class E_Purchase { AdsCool = 5, NotEnoughGold };

// Has no E_ list of its own. E_Purchase counts on from AdsCool = 5, so NotEnoughGold is 6 there,
// and 0 to 4 have no names.
struct C_PurchaseGold {
    std::string ProductId;
};
BOOST_DESCRIBE_STRUCT(C_PurchaseGold, (), (ProductId))

struct C_PutLog {
    std::string Name;
    std::string Log;
};
BOOST_DESCRIBE_STRUCT(C_PutLog, (), (Name, Log))

struct S_PutLog {};
BOOST_DESCRIBE_STRUCT(S_PutLog, (), ())

// The game sends none of the requests from here on.

struct C_Datasheet {};
// The datasheet also travels in S_Login, so a client gets a newer one at login without this
// request.
BOOST_DESCRIBE_STRUCT(C_Datasheet, (), ())

struct C_SocialInfo {
    Vorlane::SocialInfo SocialInfo;
};
BOOST_DESCRIBE_STRUCT(C_SocialInfo, (), (SocialInfo))

struct S_SocialInfo {};
BOOST_DESCRIBE_STRUCT(S_SocialInfo, (), ())

struct C_RegPush {
    std::string Id;
    std::string Locale;
    int TimeZone = 0;
};
BOOST_DESCRIBE_STRUCT(C_RegPush, (), (Id, Locale, TimeZone))

struct S_RegPush {
    std::string RegId;
};
BOOST_DESCRIBE_STRUCT(S_RegPush, (), (RegId))

enum class E_RegPush { InvalidId, AlreadyRegistered };

struct C_StagePush {
    std::string Message;
    std::vector<std::string> Accounts;
};
BOOST_DESCRIBE_STRUCT(C_StagePush, (), (Message, Accounts))

struct S_StagePush {
    int NotifiedCount = 0;
};
BOOST_DESCRIBE_STRUCT(S_StagePush, (), (NotifiedCount))

struct C_SeasonReward {};
BOOST_DESCRIBE_STRUCT(C_SeasonReward, (), ())

struct S_SeasonReward {
    // Account and gold come together, as in S_DailyReward; Gold stays 0 unless the reply sets it.
    std::optional<VorAccount> Account;
    int Gold = 0;
};
BOOST_DESCRIBE_STRUCT(S_SeasonReward, (), (Account, Gold))

enum class E_Season { NoGoldAvailable };

} // namespace Vorlane

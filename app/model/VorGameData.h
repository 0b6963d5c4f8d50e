#pragma once

#include "app/model/DataEnums.h"
#include "foundation/KRecord.h"

namespace Vorlane {

/// Datasheet rows are shared, so that whoever holds one outlives the arrival of a new datasheet.
template <class T>
using Row = std::shared_ptr<T>;
template <class T>
using RowList = std::vector<Row<T>>;
template <class Key, class T>
using RowMap = KestLib::KOrderedMap<Key, Row<T>>;

/// The datasheet: the balance of the whole game, which the server sends at login. A table that was not sent is
/// empty, or a null row; no list or map holds a null row. The lookups are in VorGameDataExtention.h, and
/// docs/datasheet.md tells how the tables are written.
struct VorGameData {
    /// What a gun, an ability, a hero, an ad or an item adds to the player's stats.
    struct StatValues {
        int addAtk = 0;
        int addSkillAtk = 0;
        int addSkillCount = 0;
        int addSkillRecovery = 0;
        int addGoldBonus = 0; ///< Percent.
        int addExemption = 0; ///< Misses and hits on civilians that go unpunished.
        int addBulletTimeDuration = 0;
        int addBulletTimeCount = 0;
        int addHeart = 0;
        bool npcNoSkillShot = false;  ///< The skill shot passes over civilians.
        int npcRatioDown = 0;         ///< Hundredths off the chance of a civilian.
        bool bulletExemption = false; ///< Every miss is covered in bullet time.
        int addPointBonus = 0;
        int slowEnemy = 0; ///< Percent added to the enemies' time to fire.
    };

    /// How many enemies a wave brings, by the `maxCount` of its phase.
    struct SpawnCountRatioDataT {
        int maxCount = 0;
        std::vector<float> ratio; ///< Index i is the chance of a wave of i + 1.
    };

    /// One level of a gun.
    struct GunDataT : StatValues {
        std::string id;               ///< "Key_Lv1".
        std::string asset;            ///< The model and the icon.
        int price = 0;                ///< Of reaching this level.
        bool isInAppPurchase = false; ///< Sold in the shop only.
        bool hideIfNotOwn = false;
    };

    /// One level of an ability. Its stats replace those of the level below.
    struct PlayerAdvanceDataT : StatValues {
        std::string id; ///< "Key_Lv1".
        PlayerIncreaseCategory category{};
        int price = 0; ///< Of reaching this level.
    };

    /// The bonus of a chain of at least `startCount` kills.
    struct ChainKillDataT {
        int startCount = 0;
        int bonusPointRate = 0; ///< Percent.
        std::string spriteName; ///< Empty hides the badge.
        float spriteScale = 0;
    };

    struct SkillShotDataT {
        int gaugeSize = 0;
        int gaugeRecoveryByKill = 0;
        int atk_Default = 0;
        int maxCount_Default = 0;
    };

    struct BulletTimeDataT {
        int duration = 0;
        float enemyAtkSpeedRate = 0; ///< The enemies' time rate, in percent.
        int pointBonusRate = 0;
        int count_Default = 0;
        int spawnCount = 0;
        float spawnInterval = 0;
        float replaySpeed = 0;
        KestLib::KOrderedMap<EnemyType, float> ratio; ///< For a phase whose own weights are all 0.
    };

    struct MiscDataT {
        float respawnCooltime = 0; ///< Seconds that a freed slot rests.
        float stunDuration = 0;
        int minClientVersion = 0;
        int minClientVersion_iOS = 0;
        std::string fanPage;
        bool lineSandbox = false;
        int rankingPushCoolHour = 0;
    };

    /// The bonus for watching an ad before a stage.
    struct StageVideoAdsT : StatValues {
        std::string id;
        float ratio = 0;
        std::string icon;
    };

    /// The chance that an ad is offered before a stage.
    struct StageVideoPopupRatioT {
        std::string condition; ///< Stage type and difficulty: "Ranking_Hard".
        float ratio = 0;
        std::string id; ///< Offers between commas. Empty allows all.
    };

    struct AdvertisePriorityDataT {
        std::string zone;
        KestLib::KOrderedMap<std::string, float> ratio; ///< By provider.
    };

    struct EnemyDataT {
        std::string id;
        EnemyType type{};
        StageDifficulty difficulty{};
        int hp = 0;
        float atkSpeed = 0; ///< Seconds to the first shot, and between shots.
        int gainPoint = 0;
        float atkSpeed_Modify = 0; ///< Added for each repeat of the phase list.
        float atkPrepare = 0;      ///< Seconds that a boss winds up.
        bool dummy = false;        ///< Leaves instead of firing.
    };

    /// A civilian.
    struct NpcDataT {
        std::string id; ///< "NPC_Man", "NPC_Girl" or "NPC_Child".
        StageDifficulty difficulty{};
        float ratio = 0;
        float respawnCooltime = 0;
        float despawnTime = 0;
        int penaltyPoint = 0;
    };

    /// A hero or a skin.
    struct ShapeDataT : StatValues {
        std::string id;
        std::optional<std::string> baseShape; ///< The hero that a skin belongs to.
        bool hideIfNotOwn = false;
    };

    /// One phase of a stage's script. A stage's rows run in order and then repeat.
    struct StagePhaseData {
        int stageId = 0; ///< Ranking picks its rows by difficulty instead.
        int endTime = 0;
        StageDifficulty difficulty{};
        float duration = 0;
        float spawnInterval = 0;
        int maxCount = 0;    ///< Key of SpawnCountRatioData. 0 makes `ratio` exact counts.
        float ratio_Npc = 0; ///< Below 1 a chance, from 1 up a count.
        KestLib::KOrderedMap<EnemyType, float> ratio;
        std::string command;
    };

    struct StageModifyData {
        StageDifficulty difficulty{};
        float spawnInterval_Modify = 0; ///< Added for each repeat of the phase list.
    };

    struct PointExchangeData {
        StageDifficulty difficulty{};
        float exchangeRatio = 0; ///< Gold a point.
    };

    struct RankingRebirthGoldData {
        StageDifficulty difficulty{};
        int rebirthGold = 0;
    };

    /// A story stage.
    struct StageSetDataT {
        int stageId = 0;
        int firstClearGold = 0;
        std::string asset; ///< The background.
        int rebirthGold = 0;
        StageDifficulty difficulty{};
        int endTime = 0; ///< 100000 or more means no limit.
    };

    /// Where the guide teaches something.
    struct TutorialEventT {
        std::string name;
        int stageId = 0;
        int phaseIndex = 0;
    };

    /// One step of an achievement.
    struct AchievementDataT {
        int id = 0;
        int step = 0; ///< From 1.
        AchievementCondition condition{};
        int value = 0;
        std::string value2; ///< "Hard" picks the hard ranking record.
        AchievementReward rewardType{};
        std::string rewardValue; ///< An amount of gold or a background.
        std::string storeAchievementId;
    };

    /// The chances of a combo animation from a chain of `chainKill` on.
    struct ComboAnimT {
        int chainKill = 0;
        float normal = 0;
        float special = 0;
    };

    struct BackgroundDataT {
        std::string asset;
        bool defaultOpen = false;
    };

    struct ShopItemT {
        std::string productId;
        ShopItemType type{};
        std::string data; ///< By type: a shape, a gun, a model, an ad's cool time, or products between commas.
        int bonusGold = 0;
        std::string note;
        bool hide = false;
        bool special = false; ///< Lights the lobby's sale badge.
        std::string market;
        int minClientVersion = 0;
        std::string exclusiveIds; ///< Products between commas that rule this one out.
        bool consumable = false;
        int goldPrice = 0; ///< 0 when it is not sold for gold.
    };

    /// The bonus of an equipped item.
    struct ItemStatDataT : StatValues {
        std::string id;
        std::string type;
    };

    /// A part of a shape that can be coloured.
    struct ColorCustomizeDataT {
        std::string shape;
        std::string part;
        int texelX = 0;
        int texelY = 0; ///< From the top.
        int gold = 0;
        std::string palette;
        std::string external; ///< A renderer to colour in place of the texel.
    };

    struct ColorPaletteT {
        std::string name;
        std::vector<std::string> color;
    };

    struct SeasonRewardT {
        StageDifficulty difficulty{};
        int rankFrom = 0;
        int rankTo = 0;
        int rewardGold = 0;
        std::string rewardItem;
    };

    struct SeasonDurationT {
        std::string pivotTimeKr; ///< When season 1 began, in Korean time: "2024-01-01 09:00".
        int seasonDurationMinute = 0;
    };

    /// A gift that the server mails.
    struct EventDataT {
        std::string id;
        int dateFromKr = 0;
        int dateToKr = 0;
        EventItemType itemType{};
        std::string data;
        std::string statItem;
        int conditionStage = 0;
        std::string repeatDays;
        int timeFrom = 0;
        int timeTo = 0;
        std::string pushMsg;
    };

    struct DailyRewardDataT {
        int minGold = 0;
        int maxGold = 0;
    };

    struct DailyMissionInfoT {
        int dailyCount = 0;
    };

    struct DailyMissionDataT : StatValues {
        int stageId = 0;
        DailyMissionType type{};
        std::string icon;
        std::string asset;
        StageGoalType goalType{};
        std::string goalValue;
        int reward = 0;
        StageDifficulty difficulty{};
        int endTime = 0;
    };

    struct RushStageSetT {
        int stageId = 0;
        RushStageType type{};
        std::string icon;
        std::string asset;
        StageGoalType goalType{};
        std::string goalValue;
        int reward = 0;
        int endTime = 0;
    };

    /// Tuning of the rival and the timed actions. The touch fields are seconds.
    struct RushGamePlayDataT {
        StageDifficulty difficulty{};
        float dodgeProb = 0;
        float dodgePerHit = 0;
        int hostageHit = 0;
        int offenseHit = 0;
        int bossHp = 0; ///< What the rival keeps when a shot starts the duel.
        int headMin = 0;
        int headMax = 0;
        float headSpeed = 0;
        float touchHostage = 0;
        float touchConfront = 0;
        float touchOffense = 0;
        float touchDefense = 0;
        float touchFinalBlow = 0;
    };

    RowMap<int, SpawnCountRatioDataT> SpawnCountRatioData;
    RowMap<std::string, GunDataT> GunData;
    RowMap<std::string, PlayerAdvanceDataT> PlayerAdvanceData;
    RowList<ChainKillDataT> ChainKillData;
    Row<SkillShotDataT> SkillShotData;
    Row<BulletTimeDataT> BulletTimeData;
    Row<MiscDataT> MiscData;
    RowList<StageVideoAdsT> StageVideoAds;
    RowMap<std::string, StageVideoPopupRatioT> StageVideoPopupRatio;
    RowMap<std::string, AdvertisePriorityDataT> AdvertisePriorityData;
    RowList<EnemyDataT> EnemyData;
    RowList<NpcDataT> NpcData;
    RowMap<std::string, ShapeDataT> PlayerData;
    RowList<StagePhaseData> RankingModeData;
    RowMap<StageDifficulty, StageModifyData> RankingMode_StageModify;
    RowMap<StageDifficulty, PointExchangeData> RankingMode_PointExchange;
    RowMap<StageDifficulty, RankingRebirthGoldData> RebirthGoldData;
    RowList<StagePhaseData> StageModeData;
    RowMap<StageDifficulty, StageModifyData> StageMode_StageModify;
    RowMap<StageDifficulty, PointExchangeData> StageMode_PointExchange;
    RowList<StageSetDataT> StageSetData;
    RowMap<std::string, TutorialEventT> TutorialEvent;
    RowList<AchievementDataT> AchievementData;
    RowList<ComboAnimT> ComboAnim;
    RowList<BackgroundDataT> BackgroundList;
    RowMap<std::string, ShopItemT> ShopData;
    RowMap<std::string, ItemStatDataT> ItemStatData;
    RowList<ColorCustomizeDataT> ColorCustomizeData;
    RowMap<std::string, ColorPaletteT> ColorPalette;
    RowList<SeasonRewardT> SeasonRewardData;
    Row<SeasonDurationT> SeasonDuration;
    RowList<EventDataT> EventData;
    Row<DailyRewardDataT> DailyRewardData;
    Row<DailyMissionInfoT> DailyMissionInfo;
    RowList<DailyMissionDataT> DailyMissionData;
    RowList<StagePhaseData> MissionModeData;
    RowList<StagePhaseData> RushModeData;
    RowMap<StageDifficulty, PointExchangeData> RushMode_PointExchange;
    RowMap<StageDifficulty, RankingRebirthGoldData> RushRebirthGoldData;
    RowList<RushStageSetT> RushStageSetData;
    RowMap<StageDifficulty, RushGamePlayDataT> RushGamePlayData;

    /// The hero and the gun that every account owns and every lookup falls back to.
    static constexpr std::string_view DefaultShapeId = "PC_Male";
    static constexpr std::string_view DefaultGunKey = "Default";

    /// Completes tables that were just filled by hand: stages take their difficulty and time limit from their first
    /// phase, and palettes lose their repeats. Throws when the story or the achievements are missing or misnumbered.
    void ProcessAndValidate();
    /// Fills the tables from the bytes of a workbook, and completes them. Throws, half filled, at any fault.
    void LoadFromExcel(std::string_view xlsxFile);

    /// "Default" and 1 give "Default_Lv1".
    static std::string MergeKeyLevel(std::string_view key, int level);
    /// The inverse; an id without "_Lv" is level 0. Throws KFormatError when no number follows it.
    static std::string SplitKeyLevel(std::string_view id, int& level);
    static std::string SplitKeyLevel(std::string_view id);

    /// The path under which a workbook keeps a table: the field's own name, unless it shares a mode's sheet.
    static std::string_view TablePath(std::string_view fieldName);
};

BOOST_DESCRIBE_STRUCT(VorGameData::StatValues, (),
                      (addAtk, addSkillAtk, addSkillCount, addSkillRecovery, addGoldBonus, addExemption,
                       addBulletTimeDuration, addBulletTimeCount, addHeart, npcNoSkillShot, npcRatioDown,
                       bulletExemption, addPointBonus, slowEnemy))
BOOST_DESCRIBE_STRUCT(VorGameData::SpawnCountRatioDataT, (), (maxCount, ratio))
BOOST_DESCRIBE_STRUCT(VorGameData::GunDataT, (VorGameData::StatValues),
                      (id, asset, price, isInAppPurchase, hideIfNotOwn))
BOOST_DESCRIBE_STRUCT(VorGameData::PlayerAdvanceDataT, (VorGameData::StatValues), (id, category, price))
BOOST_DESCRIBE_STRUCT(VorGameData::ChainKillDataT, (), (startCount, bonusPointRate, spriteName, spriteScale))
BOOST_DESCRIBE_STRUCT(VorGameData::SkillShotDataT, (), (gaugeSize, gaugeRecoveryByKill, atk_Default, maxCount_Default))
BOOST_DESCRIBE_STRUCT(VorGameData::BulletTimeDataT, (),
                      (duration, enemyAtkSpeedRate, pointBonusRate, count_Default, spawnCount, spawnInterval,
                       replaySpeed, ratio))
BOOST_DESCRIBE_STRUCT(VorGameData::MiscDataT, (),
                      (respawnCooltime, stunDuration, minClientVersion, minClientVersion_iOS, fanPage, lineSandbox,
                       rankingPushCoolHour))
BOOST_DESCRIBE_STRUCT(VorGameData::StageVideoAdsT, (VorGameData::StatValues), (id, ratio, icon))
BOOST_DESCRIBE_STRUCT(VorGameData::StageVideoPopupRatioT, (), (condition, ratio, id))
BOOST_DESCRIBE_STRUCT(VorGameData::AdvertisePriorityDataT, (), (zone, ratio))
BOOST_DESCRIBE_STRUCT(VorGameData::EnemyDataT, (),
                      (id, type, difficulty, hp, atkSpeed, gainPoint, atkSpeed_Modify, atkPrepare, dummy))
BOOST_DESCRIBE_STRUCT(VorGameData::NpcDataT, (), (id, difficulty, ratio, respawnCooltime, despawnTime, penaltyPoint))
BOOST_DESCRIBE_STRUCT(VorGameData::ShapeDataT, (VorGameData::StatValues), (id, baseShape, hideIfNotOwn))
BOOST_DESCRIBE_STRUCT(VorGameData::StagePhaseData, (),
                      (stageId, endTime, difficulty, duration, spawnInterval, maxCount, ratio_Npc, ratio, command))
BOOST_DESCRIBE_STRUCT(VorGameData::StageModifyData, (), (difficulty, spawnInterval_Modify))
BOOST_DESCRIBE_STRUCT(VorGameData::PointExchangeData, (), (difficulty, exchangeRatio))
BOOST_DESCRIBE_STRUCT(VorGameData::RankingRebirthGoldData, (), (difficulty, rebirthGold))
BOOST_DESCRIBE_STRUCT(VorGameData::StageSetDataT, (),
                      (stageId, firstClearGold, asset, rebirthGold, difficulty, endTime))
BOOST_DESCRIBE_STRUCT(VorGameData::TutorialEventT, (), (name, stageId, phaseIndex))
BOOST_DESCRIBE_STRUCT(VorGameData::AchievementDataT, (),
                      (id, step, condition, value, value2, rewardType, rewardValue, storeAchievementId))
BOOST_DESCRIBE_STRUCT(VorGameData::ComboAnimT, (), (chainKill, normal, special))
BOOST_DESCRIBE_STRUCT(VorGameData::BackgroundDataT, (), (asset, defaultOpen))
BOOST_DESCRIBE_STRUCT(VorGameData::ShopItemT, (),
                      (productId, type, data, bonusGold, note, hide, special, market, minClientVersion, exclusiveIds,
                       consumable, goldPrice))
BOOST_DESCRIBE_STRUCT(VorGameData::ItemStatDataT, (VorGameData::StatValues), (id, type))
BOOST_DESCRIBE_STRUCT(VorGameData::ColorCustomizeDataT, (), (shape, part, texelX, texelY, gold, palette, external))
BOOST_DESCRIBE_STRUCT(VorGameData::ColorPaletteT, (), (name, color))
BOOST_DESCRIBE_STRUCT(VorGameData::SeasonRewardT, (), (difficulty, rankFrom, rankTo, rewardGold, rewardItem))
BOOST_DESCRIBE_STRUCT(VorGameData::SeasonDurationT, (), (pivotTimeKr, seasonDurationMinute))
BOOST_DESCRIBE_STRUCT(VorGameData::EventDataT, (),
                      (id, dateFromKr, dateToKr, itemType, data, statItem, conditionStage, repeatDays, timeFrom, timeTo,
                       pushMsg))
BOOST_DESCRIBE_STRUCT(VorGameData::DailyRewardDataT, (), (minGold, maxGold))
BOOST_DESCRIBE_STRUCT(VorGameData::DailyMissionInfoT, (), (dailyCount))
BOOST_DESCRIBE_STRUCT(VorGameData::DailyMissionDataT, (VorGameData::StatValues),
                      (stageId, type, icon, asset, goalType, goalValue, reward, difficulty, endTime))
BOOST_DESCRIBE_STRUCT(VorGameData::RushStageSetT, (),
                      (stageId, type, icon, asset, goalType, goalValue, reward, endTime))
BOOST_DESCRIBE_STRUCT(VorGameData::RushGamePlayDataT, (),
                      (difficulty, dodgeProb, dodgePerHit, hostageHit, offenseHit, bossHp, headMin, headMax, headSpeed,
                       touchHostage, touchConfront, touchOffense, touchDefense, touchFinalBlow))
BOOST_DESCRIBE_STRUCT(VorGameData, (),
                      (SpawnCountRatioData, GunData, PlayerAdvanceData, ChainKillData, SkillShotData, BulletTimeData,
                       MiscData, StageVideoAds, StageVideoPopupRatio, AdvertisePriorityData, EnemyData, NpcData,
                       PlayerData, RankingModeData, RankingMode_StageModify, RankingMode_PointExchange, RebirthGoldData,
                       StageModeData, StageMode_StageModify, StageMode_PointExchange, StageSetData, TutorialEvent,
                       AchievementData, ComboAnim, BackgroundList, ShopData, ItemStatData, ColorCustomizeData,
                       ColorPalette, SeasonRewardData, SeasonDuration, EventData, DailyRewardData, DailyMissionInfo,
                       DailyMissionData, MissionModeData, RushModeData, RushMode_PointExchange, RushRebirthGoldData,
                       RushStageSetData, RushGamePlayData))

} // namespace Vorlane

/*
 * Gives the shared kinds their numbers and, through Boost.Describe, their names at run time, so
 * that generic code can turn one into the other. A new member goes at the end and into the
 * describe list too: in the middle it would shift the numbers after it, and left off the list it
 * would have no name to look up. Five of the enums also name the member that stands in for an
 * unknown one.
 */
#pragma once

#include "foundation/KEnum.h"

namespace Vorlane {

// The kinds that the datasheet, the account and the packets share. Names and numbers are both on the wire.

/// Shoot marks the target plates of the shooting range. The numbers are no order of hardness.
enum class StageDifficulty { None = -1, Easy, Normal, Hard, Tutorial, Shoot, Heroic, Legendary };
// Shoot is 4, Heroic 5 and Legendary 6, so a comparison by number would put the shooting range
// above Hard.
BOOST_DESCRIBE_ENUM(StageDifficulty, None, Easy, Normal, Hard, Tutorial, Shoot, Heroic, Legendary)

enum class EnemyType { None = -1, Speed, Balance, Tanker, Cyborg, APC, Boss };
// A zeroed type is Speed, since None is -1.
BOOST_DESCRIBE_ENUM(EnemyType, None, Speed, Balance, Tanker, Cyborg, APC, Boss)

enum class PlayerIncreaseCategory { Attack, Support, Special };
// Has no None: a value-initialised category is Attack.
BOOST_DESCRIBE_ENUM(PlayerIncreaseCategory, Attack, Support, Special)

enum class ShopItemType { None, PC, Muffler, Gun, Ads, Gold, Package };
BOOST_DESCRIBE_ENUM(ShopItemType, None, PC, Muffler, Gun, Ads, Gold, Package)

enum class EventItemType { None, PC, Gun, Gold };
BOOST_DESCRIBE_ENUM(EventItemType, None, PC, Gun, Gold)

enum class DailyMissionType { None, Shooting, Bullet, Skill };
BOOST_DESCRIBE_ENUM(DailyMissionType, None, Shooting, Bullet, Skill)

enum class StageGoalType { None, Point, SkillShot, HoldTime, UntilDeath, BossKill, Rescue };
BOOST_DESCRIBE_ENUM(StageGoalType, None, Point, SkillShot, HoldTime, UntilDeath, BossKill, Rescue)

enum class RushStageType { None, Normal, Cyborg, Save, APC, Boss };
BOOST_DESCRIBE_ENUM(RushStageType, None, Normal, Cyborg, Save, APC, Boss)

enum class AchievementCondition {
    None,
    StageClear,
    StageGradeCount,
    GainGold,
    UseSkillShotCount,
    UseBulletTimeCount,
    RankPoint,
    ChainKill,
    SeeAdvertisement,
    DailyAttendance,
    SeeCredit,
    FBLike
};
BOOST_DESCRIBE_ENUM(AchievementCondition, None, StageClear, StageGradeCount, GainGold, UseSkillShotCount,
                    UseBulletTimeCount, RankPoint, ChainKill, SeeAdvertisement, DailyAttendance, SeeCredit, FBLike)

enum class AchievementReward { None, Gold, Asset };
BOOST_DESCRIBE_ENUM(AchievementReward, None, Gold, Asset)

} // namespace Vorlane

// A member that this version does not know reads as None.
template <>
struct KestLib::DefaultEnumAttribute<Vorlane::StageDifficulty> {
    // None has to be named here because it is -1; falling back to zero would give Easy.
    static constexpr auto DefaultValue = Vorlane::StageDifficulty::None;
};

template <>
struct KestLib::DefaultEnumAttribute<Vorlane::EnemyType> {
    static constexpr auto DefaultValue = Vorlane::EnemyType::None;
};

template <>
struct KestLib::DefaultEnumAttribute<Vorlane::ShopItemType> {
    // None is 0 in this enum, the same as a value-initialised item.
    static constexpr auto DefaultValue = Vorlane::ShopItemType::None;
};

template <>
struct KestLib::DefaultEnumAttribute<Vorlane::AchievementCondition> {
    static constexpr auto DefaultValue = Vorlane::AchievementCondition::None;
};

template <>
struct KestLib::DefaultEnumAttribute<Vorlane::AchievementReward> {
    static constexpr auto DefaultValue = Vorlane::AchievementReward::None;
};

#pragma once

namespace Vorlane {

/// The bit numbers of the local flag word. The server keeps a copy of the word, so the numbers never change.
enum class LocalBitFlags {
    /// The word was taken from the account at the first login on this device.
    Valid,
    NoPush,
    NoSound,
    NoBgm,

    // Lessons that were given, or modes that have opened.
    Guide_StageMode = 32,
    Guide_RankingMode,
    Guide_EnemyAppear,
    Guide_EnemyKill,
    Guide_Npc,
    Guide_EnemyBalance,
    Guide_EnemyTanker,
    Guide_SkillShot,
    Guide_BulletTime,
    Unused_Guide_Upgrade,
    Guide_RankingButtonNoti,
    Unused_Guide_ChangeDifficulty,
    Guide_NormalStageUpgrade,
    Guide_StoryModeButton,
    Guide_FirstStageSelect,
    Guide_RushMode,
    Guide_RushModeButton,
    Guide_EnemyCyborg,
    Guide_EnemyAPC,
    Guide_EnemyBoss,
    Guide_APC_Attack,
    Guide_Boss_Attack,
    Guide_APC_SkillShot,
    Guide_HostageAction,
    Guide_Speed_Hostage,
    Guide_Boss_Hostage,
    Guide_Boss_Tap,
    Guide_Boss_Slide,
    Count
};

// Retired bits keep their places, so that the bits after them keep their numbers.
static_assert(static_cast<int>(LocalBitFlags::Unused_Guide_Upgrade) == 41);
static_assert(static_cast<int>(LocalBitFlags::Unused_Guide_ChangeDifficulty) == 43);
static_assert(static_cast<int>(LocalBitFlags::Guide_Boss_Slide) == 59);

/// Reads and writes the flags of Vor::LocalData.
namespace LocalBitFlagsExt {

/// In memory only: it neither saves nor sends.
void Set(LocalBitFlags flag, bool value);
bool Get(LocalBitFlags flag);
inline bool IsOn(LocalBitFlags flag) {
    return Get(flag);
}
inline bool IsOff(LocalBitFlags flag) {
    return !Get(flag);
}
void SyncToServer();

} // namespace LocalBitFlagsExt
} // namespace Vorlane

#pragma once

#include "app/model/DataEnums.h"
#include "foundation/KRecord.h"

namespace Vorlane {

/// What this device remembers between runs. It is changed in memory and kept by Save.
struct VorLocalData {
    enum VersionNum { Init = 1, SoftLaunching };

    int Version = SoftLaunching;
    /// The player's only key to the account.
    std::string AccountId;
    bool LastPlatformLoginFailed = false;
    bool LogoShown = false;
    std::string Language;
    std::string RecentShapeId;
    std::string RecentGunKey;
    /// The skin last chosen, by hero.
    KestLib::KOrderedMap<std::string, std::string> RecentSkins;
    std::string RecentBackgroundAsset;
    StageDifficulty RecentRankingDifficulty{};
    int RecentAchievementPage = 0;
    int LastLobbyJobDate = 0;
    /// One bit for each of LocalBitFlags.
    uint64_t BitFlags = 0;
    bool LanguageSelected = false;
    int LastLoginMethod = 0;

    /// Reaches the disk by the end of the frame.
    void Save() const;
};
BOOST_DESCRIBE_STRUCT(VorLocalData, (),
                      (Version, AccountId, LastPlatformLoginFailed, LogoShown, Language, RecentShapeId, RecentGunKey,
                       RecentSkins, RecentBackgroundAsset, RecentRankingDifficulty, RecentAchievementPage,
                       LastLobbyJobDate, BitFlags, LanguageSelected, LastLoginMethod))

} // namespace Vorlane

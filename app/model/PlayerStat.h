#pragma once

#include "app/model/VorGameData.h"

namespace Vorlane {

struct VorAccount;

/// The player's stats for one run. The server forms them at the start; the game forms them again only to show them.
/// VorGameData::StatValues says what each means.
struct PlayerStat {
    int atk = 0;
    int skillAtk = 0;
    int skillMaxCount = 0;
    int skillRecovery = 0;
    int goldBonus = 0;
    int exemption = 0;
    int bulletTimeDuration = 0;
    int bulletTimeCount = 0;
    int heart = 0;
    bool npcNoSkillShot = false;
    int npcRatioDown = 0;
    bool bulletExemption = false;
    int pointBonus = 0;
    int slowEnemy = 0;

    /// The base values, and unless `excludeUpgrade` the bonuses of the hero, the gun, the account's abilities, the
    /// ad and the items. Any row may be null.
    static PlayerStat FromAccount(const VorGameData& gameData, const VorAccount& account,
                                  const Row<VorGameData::GunDataT>& gunData,
                                  const Row<VorGameData::ShapeDataT>& shapeData,
                                  const Row<VorGameData::StageVideoAdsT>& videoAds = nullptr,
                                  bool excludeUpgrade = false, const std::vector<std::string>& additionalItems = {});

    /// The same with the account's own gun and hero of those names, or else the default ones.
    static PlayerStat FromAccount(const VorGameData& gameData, const VorAccount& account, std::string_view gunKey,
                                  std::string_view shapeId, const Row<VorGameData::StageVideoAdsT>& videoAds = nullptr,
                                  bool excludeUpgrade = false, const std::vector<std::string>& additionalItems = {});

    void AddStatValues(const VorGameData::StatValues& statValues);
};
BOOST_DESCRIBE_STRUCT(PlayerStat, (),
                      (atk, skillAtk, skillMaxCount, skillRecovery, goldBonus, exemption, bulletTimeDuration,
                       bulletTimeCount, heart, npcNoSkillShot, npcRatioDown, bulletExemption, pointBonus, slowEnemy))

} // namespace Vorlane

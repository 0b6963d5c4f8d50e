/*
 * Forms a run's stats by taking the datasheet's base values and adding one bonus row after another
 * through AddStatValues. The form that takes names resolves them to rows and hands over to the
 * form that takes rows, so the summing is done in one place. Numbers are summed and flags or-ed,
 * so the order of the rows does not matter.
 */
#include "app/model/PlayerStat.h"

#include "app/model/VorAccount.h"

namespace Vorlane {

PlayerStat PlayerStat::FromAccount(const VorGameData& gameData, const VorAccount& account,
                                   const Row<VorGameData::GunDataT>& gunData,
                                   const Row<VorGameData::ShapeDataT>& shapeData,
                                   const Row<VorGameData::StageVideoAdsT>& videoAds, bool excludeUpgrade,
                                   const std::vector<std::string>& additionalItems) {
    // Both are dereferenced just below, so a datasheet that lacks either one throws before any
    // stat is formed.
    if (!gameData.SkillShotData || !gameData.BulletTimeData)
        throw std::runtime_error("The datasheet has no base stats");
    PlayerStat stat;
    stat.skillAtk = gameData.SkillShotData->atk_Default;
    stat.skillMaxCount = gameData.SkillShotData->maxCount_Default;
    stat.skillRecovery = gameData.SkillShotData->gaugeRecoveryByKill;
    stat.bulletTimeCount = gameData.BulletTimeData->count_Default;
    stat.bulletTimeDuration = gameData.BulletTimeData->duration;
    // Stats without a base value, such as atk and heart, are still 0 at this point.
    if (excludeUpgrade) return stat;

    // Skips a null row, such as the default for videoAds.
    const auto add = [&](const auto& row) {
        if (row) stat.AddStatValues(*row);
    };
    add(shapeData);
    add(gunData);
    for (const auto& advance : account.GetPlayerAdvances(gameData))
        add(advance);
    add(videoAds);
    for (const std::string& item : account.GetEquippedItemIds())
        add(gameData.ItemStatData.Get(item));
    // Each entry adds its bonus, even if the same item is also equipped.
    for (const std::string& item : additionalItems)
        add(gameData.ItemStatData.Get(item));
    return stat;
}

PlayerStat PlayerStat::FromAccount(const VorGameData& gameData, const VorAccount& account, std::string_view gunKey,
                                   std::string_view shapeId, const Row<VorGameData::StageVideoAdsT>& videoAds,
                                   bool excludeUpgrade, const std::vector<std::string>& additionalItems) {
    const EquipmentData equipment = EquipmentData::FromInventory(gameData, account, gunKey, shapeId);
    return FromAccount(gameData, account, equipment.GunData, equipment.ShapeData, videoAds, excludeUpgrade,
                       additionalItems);
}

void PlayerStat::AddStatValues(const VorGameData::StatValues& statValues) {
    atk += statValues.addAtk;
    skillAtk += statValues.addSkillAtk;
    skillMaxCount += statValues.addSkillCount;
    skillRecovery += statValues.addSkillRecovery;
    goldBonus += statValues.addGoldBonus;
    exemption += statValues.addExemption;
    bulletTimeDuration += statValues.addBulletTimeDuration;
    bulletTimeCount += statValues.addBulletTimeCount;
    heart += statValues.addHeart;
    // Or-ed, so a later row with false cannot clear what an earlier one set.
    npcNoSkillShot |= statValues.npcNoSkillShot;
    npcRatioDown += statValues.npcRatioDown;
    bulletExemption |= statValues.bulletExemption;
    pointBonus += statValues.addPointBonus;
    slowEnemy += statValues.slowEnemy;
}

} // namespace Vorlane

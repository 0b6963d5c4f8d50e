/*
 * Turns a set of stat values into display lines, with names and units taken from the string table.
 * Gains show in one colour with a plus, losses in another with a minus, and traits as a bare name.
 */
#include "app/StatHelper.h"

#include "app/VorString.h"

namespace Vorlane::StatHelper {

// With the name "Attack" and the unit "%", a value of 5 in 32FF00 with '+' gives "Attack
// [32FF00]+5%[-]".
std::string StatString(std::string_view statName, int value, std::string_view color, char sign) {
    return fmt::format("{0} [{3}]{4}{1}{2}[-]", StatString(statName), value, Vor::String->StatUnit(statName), color,
                       sign);
}

std::string StatString(std::string_view statName) {
    return Vor::String->StatName(statName);
}

StatLines GetStatList(const VorGameData::StatValues& statValues) {
    StatLines lines;
    // Shared by the three lambdas, which move it on as they write, so the lines have no gaps. The
    // 14 calls below fit the 16 places of StatLines; the array must grow before a 17th.
    auto next = lines.begin();
    const auto gain = [&](std::string_view name, int value) {
        if (value > 0) *next++ = StatString(name, value, "32FF00", '+');
    };
    // Losses are stored as positive amounts: 10 shows as -10, while 0 or less shows nothing.
    const auto loss = [&](std::string_view name, int value) {
        if (value > 0) *next++ = StatString(name, value, "FF3200", '-');
    };
    const auto perk = [&](std::string_view name, bool has) {
        if (has) *next++ = StatString(name);
    };

    gain("Atk", statValues.addAtk);
    gain("SkillAtk", statValues.addSkillAtk);
    gain("SkillCount", statValues.addSkillCount);
    gain("SkillRecovery", statValues.addSkillRecovery);
    gain("Exemption", statValues.addExemption);
    gain("BulletTimeDuration", statValues.addBulletTimeDuration);
    gain("BulletTimeCount", statValues.addBulletTimeCount);
    gain("GoldBonus", statValues.addGoldBonus);
    gain("Heart", statValues.addHeart);
    perk("NpcNoSkillShot", statValues.npcNoSkillShot);
    loss("NpcRatioDown", statValues.npcRatioDown);
    perk("BulletExemption", statValues.bulletExemption);
    gain("PointBonus", statValues.addPointBonus);
    loss("SlowEnemy", statValues.slowEnemy);
    return lines;
}

} // namespace Vorlane::StatHelper

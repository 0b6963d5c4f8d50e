/*
 * Reads the counter or record that the row's condition names and hands it, with the row's goal, to
 * one helper that judges and caps it.
 */
#include "app/model/VorAchievement.h"

namespace Vorlane::VorAchievement {

namespace {

// Completion is judged on the uncapped count: 7 of 5 gives completed, 5, 5. A goal of 0 or less
// never completes.
Progress Towards(int current, int required) {
    return {required > 0 && current >= required, std::min(current, required), required};
}

} // namespace

Progress GetProgress(const VorAccount& account, const VorGameData::AchievementDataT& row) {
    using enum AchievementCondition;
    const AchieveMeasure& measure = account.AchieveMeasure;
    const StageDifficulty ranking = row.value2 == "Hard" ? StageDifficulty::Hard : StageDifficulty::Normal;

    switch (row.condition) {
    case StageClear: return Towards(account.GetMaxClearedStageId(), row.value);
    case StageGradeCount: return Towards(account.GetStageTotalGrade(), row.value);
    case GainGold: return Towards(measure.GainGold, row.value);
    case UseSkillShotCount: return Towards(measure.UseSkillShot, row.value);
    case UseBulletTimeCount: return Towards(measure.UseBulletTime, row.value);
    case RankPoint: return Towards(account.GetStageRecord(ranking).Point, row.value);
    case ChainKill: return Towards(measure.MaxChainKill, row.value);
    case SeeAdvertisement: return Towards(measure.AdsCount, row.value);
    case DailyAttendance: return Towards(measure.LoginDateCount, row.value);
    // Flags count as 0 or 1 of 1; the row's value is not read.
    case SeeCredit:
    case FBLike: return Towards(measure.HaveFlag(row.condition) ? 1 : 0, 1);
    // A condition without a case stays at 0 of 1, so it never completes.
    default: return Towards(0, 1);
    }
}

} // namespace Vorlane::VorAchievement

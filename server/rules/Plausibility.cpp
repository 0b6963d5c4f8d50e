#include "server/rules/Plausibility.h"

#include "app/model/VorGameDataExtention.h"
#include "server/rules/Developer.h"

namespace Vorlane::Server::Plausibility {

namespace {

/// No count of a run comes near this; ten taps a second would take nearly three hours.
constexpr int MaxFigure = 100'000;
constexpr int SkillShotTargets = 3;
/// What a kill adds to the chain in the bullet-time mission, and under a developer's switch.
constexpr int BoostedChainStep = 10;

bool IsInRange(const StageRecord& record, const StagePlayLog& log) {
    const int figures[] = {record.TotalKill,  record.ChainKill, record.NpcKill, record.MissShot, record.Seconds,
                           record.BulletTime, log.NormalShot,   log.SkillShot,  log.BulletTime,  log.Paused};
    return record.Point >= 0 &&
           std::ranges::all_of(figures, [](int figure) { return figure >= 0 && figure <= MaxFigure; });
}

int ChainStep(const Request& request, StageId stageId) {
    const auto mission = stageId.Type() == StageType::Mission
                             ? VorGameDataExtention::GetDailyMissionData(request.Data, stageId.Index())
                             : nullptr;
    return (mission && mission->type == DailyMissionType::Bullet) || Developer::IsDeveloper(request) ? BoostedChainStep
                                                                                                     : 1;
}

/// The most valuable enemy, killed in bullet time at the top of the run's best chain.
int64_t BestKillPoints(const Request& request, const Run& run, int chain) {
    const VorGameData& data = request.Data;
    const bool meetsBosses = StageId::Unpack(run.Info.StartInfo.StageId).Type() != StageType::Ranking;
    int64_t points = 0;
    for (const auto& enemy : data.EnemyData)
        if (meetsBosses || (enemy->type != EnemyType::APC && enemy->type != EnemyType::Boss))
            points = std::max<int64_t>(points, enemy->gainPoint);

    int bonus = 0;
    for (const auto& step : data.ChainKillData)
        if (step->startCount <= chain) bonus = std::max(bonus, step->bonusPointRate + run.PointBonus);
    const int bestBonus = bonus * std::max(data.BulletTimeData->pointBonusRate, 100) / 100 + 1;
    return points * (100 + bestBonus) / 100 + 1;
}

} // namespace

bool IsPossible(const Request& request, const Run& run, const C_StageResult& result) {
    const StageRecord& record = result.Record;
    const StagePlayLog& log = result.PlayLog;
    if (!IsInRange(record, log)) return false;

    const int chainStep = ChainStep(request, StageId::Unpack(run.Info.StartInfo.StageId));
    return record.TotalKill + record.NpcKill + record.MissShot <= log.NormalShot + SkillShotTargets * log.SkillShot &&
           record.ChainKill <= record.TotalKill * chainStep &&
           record.Point <= record.TotalKill * BestKillPoints(request, run, record.ChainKill);
}

} // namespace Vorlane::Server::Plausibility

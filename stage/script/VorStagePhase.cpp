/*
 * Picks a stage's rows from the datasheet and steps through them on a countdown, giving each new
 * row to the spawner and its command to the command runner. The same lookup serves the playability
 * test and the constructor. While a map change exists, Update ticks that instead and the row's
 * clock stands still. The end of a repeating script starts such a change, which reports back
 * through OnNextMapChanged when it is done.
 */
#include "stage/script/VorStagePhase.h"

#include "app/dev/VorDevSwitches.h"
#include "app/model/VorGameDataExtention.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "stage/VorStage.h"
#include "stage/VorStageTime.h"
#include "stage/script/VorStageCommand.h"
#include "stage/script/VorStagePhaseChanger.h"
#include "stage/spawning/VorSpawner.h"

namespace Vorlane {
namespace {

using Phase = VorGameData::StagePhaseData;

struct Script {
    RowList<Phase> phases;
    // Starts as an empty object, so that stage types with no modifier table pass the null test in
    // IsPlayable and OnNextPhase can read it.
    Row<VorGameData::StageModifyData> modifier = std::make_shared<VorGameData::StageModifyData>();
    bool repeats = false;
    /// Whether the table that lists stages of its type has this one.
    bool listed = true;
};

template <class Field>
RowList<Phase> RowsWhere(const RowList<Phase>& table, Field Phase::* field, Field value) {
    // Keeps the table's order, which is the order in which the script plays.
    RowList<Phase> rows;
    std::ranges::copy_if(table, std::back_inserter(rows), [&](const auto& row) { return (*row).*field == value; });
    return rows;
}

Script ScriptOf(StageId id) {
    using namespace VorGameDataExtention;
    const VorGameData& data = *Vor::GameData;
    const StageDifficulty difficulty = id.GetDifficulty(data);
    switch (id.Type()) {
    case StageType::Staging:
        return {RowsWhere(data.StageModeData, &Phase::stageId, id.Index()), data.StageMode_StageModify.Get(difficulty),
                true, GetStageData(data, id.Index()) != nullptr};
    case StageType::Ranking:
        return {RowsWhere(data.RankingModeData, &Phase::difficulty, difficulty),
                data.RankingMode_StageModify.Get(difficulty), true};
    case StageType::Mission:
        return {.phases = RowsWhere(data.MissionModeData, &Phase::stageId, id.Index()),
                .listed = GetDailyMissionData(data, id.Index()) != nullptr};
    case StageType::Rush: {
        // One script serves every difficulty, so the run gets copies that carry its own.
        RowList<Phase> phases = RowsWhere(data.RushModeData, &Phase::stageId, id.Index());
        for (Row<Phase>& row : phases) {
            // The pointer is replaced before the difficulty is written; otherwise the write would
            // land in the datasheet's own row and show up in later runs.
            row = std::make_shared<Phase>(*row);
            row->difficulty = difficulty;
        }
        return {.phases = phases, .listed = GetRushStageData(data, id.Index()) != nullptr};
    }
    default: throw std::invalid_argument("Invalid stage type: " + id.ToString());
    }
}

} // namespace

bool VorStagePhase::IsPlayable(StageId stageId) {
    const Script script = ScriptOf(stageId);
    return script.listed && script.modifier && !script.phases.empty();
}

VorStagePhase::VorStagePhase(VorStage& stage) : mStage(stage) {
    Script script = ScriptOf(stage.StageId());
    mPhaseList = std::move(script.phases);
    // PhaseDifficulty reads this row without a null check, so it is set before StartPhase has run.
    mPhaseData = mPhaseList.at(0);
    mModifyData = script.modifier;
    mPhaseRepeatable = script.repeats;
}

VorStagePhase::~VorStagePhase() = default;

void VorStagePhase::StartPhase() {
    // Has to come before Update: until then the remaining time is 0, and the first tick would pass
    // over row 0.
    if (!std::exchange(mStarted, true)) OnNextPhase();
}

void VorStagePhase::OnNextPhase() {
    mPhaseData = mPhaseList.at(mPhaseIndex);
    mPhaseRemainTime = mPhaseData->duration;
    // The spawner gets the row before the command runs, so that "spawn=boss" looks the boss up at
    // this row's difficulty.
    mStage.Spawner().SetPhaseData(mPhaseData, mRepeatCount, mModifyData->spawnInterval_Modify);
    mStage.Command().ExecuteCommand(mPhaseData->command);
}

void VorStagePhase::Update(float deltaTime) {
    // A copy, because the change drops itself in its last tick.
    if (const auto changer = mChanger) return changer->Tick(deltaTime);
    if (mStage.BulletTime().Step() == BulletStep::Replay || mStage.FreezedByGuide()) return;

    mPhaseRemainTime -= deltaTime;
    if (mPhaseRemainTime > 0) return;
    // With three rows, index 2 is the last. If a timed action holds the change up, the time stays
    // at or below 0 and the test is made again next tick.
    const bool wasLastRow = mPhaseIndex + 1 >= std::ssize(mPhaseList) || VorDevSwitches::ChangeMapTest;
    // The player cannot leave for the next map in the middle of a timed action.
    if (wasLastRow && mStage.TimeAction()) return;
    ++mPhaseIndex;
    if (wasLastRow) return OnEndOfScript();
    OnNextPhase();
}

void VorStagePhase::OnEndOfScript() {
    constexpr float ShortestStayOnMap = 5;
    // A script that does not repeat leaves its last row with the spawner, so waves go on as
    // before.
    if (!mPhaseRepeatable) return;
    ++mRepeatCount;
    mPhaseIndex = 0;
    // With 4 seconds left, the rows start over on the present map, at the raised repeat count.
    if (mStage.Time().Remain() <= ShortestStayOnMap) return OnNextPhase();
    mChanger = std::make_shared<VorStagePhaseChanger>(mStage, mRepeatCount, std::nullopt);
}

void VorStagePhase::ChangeNextMap(std::string mapName) {
    // The raised count goes to the changer alone. mRepeatCount stays, because the rows have not
    // gone round.
    mChanger = std::make_shared<VorStagePhaseChanger>(mStage, mRepeatCount + 1, std::move(mapName));
}

void VorStagePhase::OnNextMapChanged(bool noNextPhase) {
    // Cleared before OnNextPhase, since that row's command may be "map", and the changer it makes
    // would be lost if this came second.
    mChanger = nullptr;
    if (!noNextPhase) OnNextPhase();
}

bool VorStagePhase::NotPlayable() const {
    return mChanger && mChanger->NotPlayable();
}

} // namespace Vorlane

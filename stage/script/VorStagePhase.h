#pragma once

#include "app/Vor.h"
#include "app/model/StageId.h"
#include "app/model/VorGameData.h"

namespace Vorlane {

class VorStagePhaseChanger;

/// Runs a stage's script: rows of the datasheet, each of which steers the spawner for a while and may begin with a
/// command. After the last row, story and ranking stages move to the next map and go round again; the others stay on
/// it.
class VorStagePhase {
public:
    /// Whether the datasheet has all the rows that a run of this stage needs. Throws for an unknown type of stage.
    static bool IsPlayable(StageId stageId);

    explicit VorStagePhase(VorStage& stage);
    ~VorStagePhase();

    /// Only the first call does anything.
    void StartPhase();
    void Update(float deltaTime);
    /// Makes the row at the present index the current one.
    void OnNextPhase();

    /// Moves to a named map, after which the current row goes on.
    void ChangeNextMap(std::string mapName);
    void OnNextMapChanged(bool noNextPhase);

    int RepeatCount() const { return mRepeatCount; }
    int PhaseIndex() const { return mPhaseIndex; }
    StageDifficulty PhaseDifficulty() const { return mPhaseData->difficulty; }
    bool IsMapChanging() const { return mChanger != nullptr; }
    /// While the player runs from one map to the next.
    bool NotPlayable() const;

private:
    void OnEndOfScript();

    VorStage& mStage;
    RowList<VorGameData::StagePhaseData> mPhaseList;
    Row<VorGameData::StagePhaseData> mPhaseData;
    Row<VorGameData::StageModifyData> mModifyData;
    bool mPhaseRepeatable = false;
    bool mStarted = false;
    int mRepeatCount = 0;
    int mPhaseIndex = 0;
    float mPhaseRemainTime = 0;
    std::shared_ptr<VorStagePhaseChanger> mChanger;
};

} // namespace Vorlane

#pragma once

#include "app/model/VorGameData.h"
#include "stage/spawning/VorSpawnList.h"

namespace Vorlane {

/// Sends enemies and civilians into free slots as the script's current row says, and ticks everyone on the field. It
/// owns their common time rate, through which bullet time, the finish and the guide slow or stop them.
class VorSpawner {
public:
    VorSpawner(VorStage& stage, StageDifficulty defaultDifficulty);

    void Update(float deltaTime);

    void SetPhaseData(const Row<VorGameData::StagePhaseData>& phaseData, int repeatCount,
                      float spawnIntervalModification);
    /// Those on the field still act.
    void FreezeSpawn(bool freeze) { mFreezeSpawn = freeze; }
    /// The next wave comes in the next step.
    void ResetRemainTime() { mEnemyRemainTime = 0; }
    /// An interval or a count above 0 takes the place of the row's.
    void SetSpawnOverride(float interval, int count, bool noCivilian);
    void ClearSpawnOverride();

    /// Those who find no free slot stay away.
    void SpawnEnemies(std::vector<EnemyType> types);
    void ForceSpawnEnemies(std::vector<EnemyType> types) { SpawnEnemies(std::move(types)); }
    /// Empty when the slot is taken.
    Flint::Ref<VorEnemy> ForceSpawnEnemies(int index, EnemyType type);

    void Despawn(VorNpcBase& npc);
    void DespawnAll();
    void DespawnFinished();

    float TimeRate() const { return mTimeRate; }
    /// The rate that it has already leaves a running ramp alone.
    void SetTimeRate(float rate);
    void SetTimeRate(float rate, float duration);
    /// For a caller that sets each NPC's rate itself.
    void SetTimeRateNoApply(float rate);
    void InternalSetTimeRate(float rate);

    void SetAllPause(bool paused);
    void SetAllActive(bool active);

private:
    void RampTimeRate(float deltaTime);
    void UpdateSpawning(float deltaTime);
    std::vector<EnemyType> SelectEnemies(int spawnCount) const;
    Flint::Ref<VorEnemy> SpawnEnemy(int index, EnemyType type);
    int RollCivilianCount() const;
    void SpawnCivilians();

    VorStage& mStage;
    VorSpawnList& mSpawnList;
    Row<VorGameData::StagePhaseData> mPhaseData;
    StageDifficulty mPhaseDifficulty;
    int mRepeatCount = 0;
    RowList<VorGameData::NpcDataT> mCivilianList;
    float mSpawnInternal = 0;
    float mEnemyRemainTime = 0;
    float mCivilianRemainTime = 0;
    bool mFreezeSpawn = false;
    float mOverrideInterval = 0;
    int mOverrideSpawnCount = 0;
    bool mNoCivilian = false;
    float mTimeRate = 1;
    float mTimeRateDest = 1;
    float mTimeRateDuration = 0;
};

} // namespace Vorlane

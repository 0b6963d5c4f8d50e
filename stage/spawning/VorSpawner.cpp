/*
 * Sends waves of enemies and some civilians into the free slots, ticks whoever stands there and
 * sets the rate of their time. Nothing spawns until SetPhaseData has supplied a row. Update first
 * moves the time rate, then spawns, then ticks the NPCs, so newcomers get their first tick in the
 * same update. An override can replace the row's interval and count for a while. The current rate
 * is given to newcomers, and later changes are passed to everyone on the field.
 */
#include "stage/spawning/VorSpawner.h"

#include "app/dev/VorDevSwitches.h"
#include "app/model/VorGameDataExtention.h"
#include "combat/VorCivilian.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "combat/enemies/VorEnemy.h"
#include "foundation/KMath.h"
#include "foundation/KRandom.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

VorSpawner::VorSpawner(VorStage& stage, StageDifficulty defaultDifficulty)
    : mStage(stage), mSpawnList(stage.SpawnList()), mPhaseDifficulty(defaultDifficulty) {}

void VorSpawner::SetPhaseData(const Row<VorGameData::StagePhaseData>& phaseData, int repeatCount,
                              float spawnIntervalModification) {
    constexpr float ShortestInterval = 0.1f;
    mPhaseData = phaseData;
    mPhaseDifficulty = phaseData->difficulty;
    mRepeatCount = repeatCount;
    // An interval of 3 with a modification of -0.2 is 2.2 in the fourth repeat; the floor keeps it
    // above zero. The countdown under way is not touched, so the new interval counts from the next
    // wave.
    mSpawnInternal = std::max(ShortestInterval, repeatCount * spawnIntervalModification + phaseData->spawnInterval);
    // Taken from the full table anew, because the last call cut the list down to one difficulty.
    mCivilianList = Vor::GameData->NpcData;
    std::erase_if(mCivilianList, [this](const auto& row) { return row->difficulty != mPhaseDifficulty; });
}

void VorSpawner::SetSpawnOverride(float interval, int count, bool noCivilian) {
    // Also restarts the countdown, so the first wave under the override comes after one whole
    // interval.
    mOverrideInterval = mEnemyRemainTime = interval;
    mOverrideSpawnCount = count;
    mNoCivilian = noCivilian;
}

void VorSpawner::ClearSpawnOverride() {
    SetSpawnOverride(0, 0, false);
    // The call above left the countdown at 0, which would bring a wave at the next update.
    mEnemyRemainTime = mSpawnInternal;
}

void VorSpawner::Update(float deltaTime) {
    RampTimeRate(deltaTime);
    UpdateSpawning(deltaTime);
    // Standing time stops the NPCs alone. The ramp has to run before this, or a rate of 0 could
    // never rise again.
    if (mTimeRate == 0) return;
    // Slot by slot, because one NPC's tick may empty another's.
    for (int index = 0; index < mSpawnList.MaxCount(); ++index) {
        if (const Ref<VorNpcBase> npc = mSpawnList.GetSpawnedNpc(index)) npc->Tick(deltaTime);
    }
}

void VorSpawner::UpdateSpawning(float deltaTime) {
    if (mFreezeSpawn || !mPhaseData || VorDevSwitches::NoSpawn) return;
    mEnemyRemainTime -= deltaTime;
    if (!mNoCivilian) mCivilianRemainTime -= deltaTime;
    // Civilians come only along with an enemy wave, even when their own cooldown has long run out.
    if (mEnemyRemainTime > 0) return;

    mEnemyRemainTime = mOverrideInterval > 0 ? mOverrideInterval : mSpawnInternal;
    SpawnEnemies(SelectEnemies(mOverrideSpawnCount > 0 ? mOverrideSpawnCount : mPhaseData->maxCount));
    if (!mNoCivilian) SpawnCivilians();
}

std::vector<EnemyType> VorSpawner::SelectEnemies(int spawnCount) const {
    std::vector<EnemyType> types;
    // Without a count, the ratios are the numbers themselves: entries of 2 and 1 make a wave of
    // three, and a negative entry adds nobody.
    if (spawnCount < 1) {
        for (const auto& [type, count] : mPhaseData->ratio)
            types.insert(types.end(), std::max(KMath::Round(count), 0), type);
        return types;
    }

    const auto waveSizes = Vor::GameData->SpawnCountRatioData.Get(spawnCount);
    if (!waveSizes) {
        Log::Error("The datasheet has no wave sizes for a count of {}", spawnCount);
        return types;
    }
    // A row whose weights are all 0 gives nothing to draw from, so the bullet time's table stands
    // in.
    const bool hasWeights = std::ranges::any_of(mPhaseData->ratio, [](const auto& entry) { return entry.second != 0; });
    // The draw counts from 0, so a 2 makes a wave of three.
    types.resize(KRandom::Select(waveSizes->ratio) + 1);
    for (EnemyType& type : types)
        type = KRandom::Select(hasWeights ? mPhaseData->ratio : Vor::GameData->BulletTimeData->ratio);
    return types;
}

void VorSpawner::SpawnEnemies(std::vector<EnemyType> types) {
    if (types.empty()) return;
    // There may be fewer free slots than enemies. With five types and three slots, the shuffle
    // leaves it to chance which two stay away.
    KRandom::Shuffle(types);
    const VorSpawnList::PackedIndices slots = mSpawnList.GetSpawnableIndices(int(types.size()));
    for (int i = 0; i < slots.Count(); ++i)
        SpawnEnemy(slots[i], types[i]);
}

Ref<VorEnemy> VorSpawner::ForceSpawnEnemies(int index, EnemyType type) {
    // A taken slot is left alone and the caller gets null, as it also does when the datasheet
    // lacks the enemy.
    return mSpawnList.GetSpawnedNpc(index) ? nullptr : SpawnEnemy(index, type);
}

Ref<VorEnemy> VorSpawner::SpawnEnemy(int index, EnemyType type) {
    const auto row = VorGameDataExtention::FindEnemyData(*Vor::GameData, mPhaseDifficulty, type);
    if (!row) {
        Log::Error("The datasheet has no {} at {}", KEnum::Name(type), KEnum::Name(mPhaseDifficulty));
        return nullptr;
    }
    Ref<VorEnemy> enemy = VorEnemy::Acquire(row);
    enemy->SpawnIndex = index;
    // With atkSpeed 2, a modification of 0.1, repeat 5 and slowEnemy 20, this is (2 + 0.5) * 1.2 =
    // 3.
    enemy->Init((row->atkSpeed + row->atkSpeed_Modify * mRepeatCount) *
                (1 + mStage.Player()->Stat().slowEnemy * 0.01f));
    // A newcomer has to be told the current rate, because the others heard of it when it last
    // changed.
    enemy->SetTimeRate(mTimeRate);
    mSpawnList.SetSpawn(index, *enemy);
    mStage.BulletTime().AddBulletAction(SpawnBulletAction{row, index, enemy->InitialPosition()});
    return enemy;
}

int VorSpawner::RollCivilianCount() const {
    constexpr float NoChance = 0.001f;
    // 0.5 with an npcRatioDown of 20 leaves 0.3. A negative stat does not raise the chance.
    const float chance = mPhaseData->ratio_Npc - std::max(mStage.Player()->Stat().npcRatioDown, 0) * 0.01f;
    if (chance < NoChance || mCivilianList.empty()) return 0;
    // From 1 up the value is a number of civilians and skips both cooldown and roll: 2.4 brings
    // two.
    if (chance >= 1) return KMath::Round(chance);
    return mCivilianRemainTime <= 0 && KRandom::Test(chance) ? 1 : 0;
}

void VorSpawner::SpawnCivilians() {
    const int count = RollCivilianCount();
    if (count == 0) return;
    // Asked for after the enemies have taken theirs, so civilians get what is left, perhaps
    // nothing.
    const VorSpawnList::PackedIndices slots = mSpawnList.GetSpawnableIndices(count);
    for (int i = 0; i < slots.Count(); ++i) {
        const auto row = KRandom::Select(mCivilianList, &VorGameData::NpcDataT::ratio);
        const Ref<VorCivilian> civilian = VorCivilian::Acquire(row, /*isHostage=*/false);
        civilian->SpawnIndex = slots[i];
        civilian->Init();
        civilian->SetTimeRate(mTimeRate);
        mSpawnList.SetSpawn(slots[i], *civilian);
        // When several come at once, the last one's cooldown holds.
        mCivilianRemainTime = row->respawnCooltime;
        Vor::UserGuide->OnSpawn(*civilian);
    }
}

void VorSpawner::Despawn(VorNpcBase& npc) {
    npc.Release();
    npc.SpawnIndex = -1;
    mSpawnList.SetDespawn(npc);
}

void VorSpawner::DespawnAll() {
    // Despawn empties slots during the walk, which the view allows. The loop's Ref keeps each NPC
    // alive until its turn is over.
    for (const Ref<VorNpcBase>& npc : mSpawnList.NpcList())
        Despawn(*npc);
}

void VorSpawner::DespawnFinished() {
    for (const Ref<VorEnemy>& enemy : mSpawnList.EnemyList()) {
        // Until it is despawned, a finished enemy keeps its slot taken and a map change waiting.
        if (enemy->Finished()) Despawn(*enemy);
    }
}

void VorSpawner::SetTimeRate(float rate) {
    if (rate == mTimeRate) return;
    SetTimeRateNoApply(rate);
    InternalSetTimeRate(rate);
}

void VorSpawner::SetTimeRate(float rate, float duration) {
    if (duration <= 0) return SetTimeRate(rate);
    // Stores just the goal; RampTimeRate does the moving in the coming updates.
    mTimeRateDest = rate;
    mTimeRateDuration = duration;
}

void VorSpawner::SetTimeRateNoApply(float rate) {
    // Ends a ramp and sets the rate for newcomers, while those on the field keep theirs.
    mTimeRate = mTimeRateDest = rate;
    mTimeRateDuration = 0;
}

void VorSpawner::InternalSetTimeRate(float rate) {
    // Leaves goal and duration alone, so that the ramp can call this at each step.
    mTimeRate = rate;
    for (const Ref<VorNpcBase>& npc : mSpawnList.NpcList())
        npc->SetTimeRate(rate);
}

void VorSpawner::RampTimeRate(float deltaTime) {
    if (mTimeRateDuration <= 0) return;
    // Uses the time left before this tick is taken off. With 0.05 left and a tick of 0.1, it would
    // otherwise be negative.
    const float rate = KMath::MoveTowards(mTimeRate, mTimeRateDest, mTimeRateDuration, deltaTime);
    mTimeRateDuration -= deltaTime;
    InternalSetTimeRate(rate);
}

void VorSpawner::SetAllPause(bool paused) {
    // Nothing is remembered, so an NPC that spawns later is not paused by this.
    for (const Ref<VorNpcBase>& npc : mSpawnList.NpcList())
        npc->SetPause(paused);
}

void VorSpawner::SetAllActive(bool active) {
    // Like the pause, this reaches just those now on the field.
    for (const Ref<VorNpcBase>& npc : mSpawnList.NpcList())
        npc->SetActive(active);
}

} // namespace Vorlane

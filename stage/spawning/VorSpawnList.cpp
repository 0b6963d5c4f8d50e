/*
 * Keeps the field's slots: who stands in each, and when it was last left. The spawner asks for
 * free slot numbers, fills slots through SetSpawn and empties them through SetDespawn, and both
 * tell the background. The lists by kind are views of these same slots and not snapshots, so they
 * show changes made during a walk.
 */
#include "stage/spawning/VorSpawnList.h"

#include "combat/VorCivilian.h"
#include "combat/bosses/VorBossEnemy.h"
#include "combat/enemies/VorEnemy.h"
#include "foundation/KRandom.h"
#include "presentation/background/VorBackground.h"
#include "stage/VorStage.h"
#include "stage/VorStageTime.h"
#include "stage/spawning/VorSpawner.h"

#include <numeric>

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

using PackedIndices = VorSpawnList::PackedIndices;

PackedIndices PackedIndices::Make(std::span<const int> indices) {
    PackedIndices packed;
    for (const int index : indices)
        packed.Add(index);
    return packed;
}

void PackedIndices::Add(int index) {
    // Four bits a number, the newest lowest: adding 3 and then 5 gives 0x35, and operator[](0)
    // shifts by 4 to find the 3.
    mBits = mBits << Shift(1) | (index & 15);
    ++mCount;
}

void PackedIndices::Add(PackedIndices other) {
    // The other's numbers follow this one's: 0x12 and 0x3 become 0x123.
    mBits = mBits << Shift(other.mCount) | other.mBits;
    mCount += other.mCount;
}

void PackedIndices::Pop(int count) {
    mBits >>= Shift(count);
    mCount -= count;
}

VorSpawnList::VorSpawnList(VorStage& stage)
    : mStage(stage), mRespawnCooltime(Vor::GameData->MiscData->respawnCooltime) {
    SetMaxCount(StageMaxCount);
}

void VorSpawnList::SetMaxCount(int count) {
    // The same count must leave occupants and rest times as they are.
    if (count == MaxCount()) return;
    mSpawnData.assign(count, {});
    mRandomIndex.resize(count);
    // Holds each slot number once. Shuffling keeps that true, so no slot can be handed out twice
    // in one request.
    std::iota(mRandomIndex.begin(), mRandomIndex.end(), 0);
}

void VorSpawnList::SetVersusMode(bool versus) {
    mVersusMode = versus;
    if (versus) DespawnAllForSpawn();
}

PackedIndices VorSpawnList::GetSpawnableIndices(int count, std::vector<int>& order) const {
    // Shuffles the caller's list in place, although the method is const.
    KRandom::Shuffle(order);
    const int limit = std::min(count, PackedIndices::Capacity);
    const float restedBefore = mStage.Time().TotalElapsed() - mRespawnCooltime;
    PackedIndices slots;
    // The first pass takes rested slots, the second fills up with the others. At time 20 with a
    // cooldown of 3, a slot left at 16 is rested and one left at 18 is not. A slot never used has
    // the lowest float as its time and counts as rested.
    for (const bool rested : {true, false}) {
        for (const int index : order) {
            const SpawnData& slot = mSpawnData.at(index);
            if (slots.Count() < limit && !slot.Npc && (slot.DespawnTime < restedBefore) == rested) slots.Add(index);
        }
    }
    return slots;
}

Ref<VorNpcBase> VorSpawnList::GetSpawnedNpc(int index) const {
    return index >= 0 && index < MaxCount() ? mSpawnData[index].Npc : nullptr;
}

int VorSpawnList::GetSpawnCount() const {
    return int(std::ranges::count_if(mSpawnData, [](const SpawnData& slot) { return bool(slot.Npc); }));
}

VorSpawnList::Occupants<VorNpcBase> VorSpawnList::NpcList() const {
    return Occupants<VorNpcBase>(mSpawnData);
}

VorSpawnList::Occupants<VorEnemy> VorSpawnList::EnemyList() const {
    return Occupants<VorEnemy>(mSpawnData);
}

VorSpawnList::Occupants<VorCivilian> VorSpawnList::CivilianList() const {
    return Occupants<VorCivilian>(mSpawnData);
}

Ref<VorBossEnemy> VorSpawnList::BossEnemy() const {
    const Occupants<VorBossEnemy> bosses(mSpawnData);
    return bosses.empty() ? nullptr : bosses.front();
}

void VorSpawnList::SetSpawn(int index, VorNpcBase& npc) {
    SpawnData& slot = mSpawnData.at(index);
    if (slot.Npc) Log::Error("VorSpawner Error : Respawn");
    // The 0 has no meaning while the slot is taken; SetDespawn writes the real time.
    slot = {npc, 0};
    mStage.Background().OnNpcSpawn(index, npc);
}

void VorSpawnList::SetDespawn(const VorNpcBase& npc) {
    // Searched by identity, because VorSpawner::Despawn has already set the NPC's SpawnIndex to
    // -1.
    const auto slot = std::ranges::find_if(mSpawnData, [&](const SpawnData& data) { return data.Npc == &npc; });
    if (slot == mSpawnData.end()) return;
    *slot = {nullptr, mStage.Time().TotalElapsed()};
    mStage.Background().OnNpcSpawn(int(slot - mSpawnData.begin()), nullptr);
}

void VorSpawnList::DespawnForSpawn(int index) {
    const Ref<VorNpcBase> npc = GetSpawnedNpc(index);
    if (const auto enemy = npc.As<VorEnemy>()) {
        enemy->DeathOnStageClear();
    } else if (npc) {
        // Goes through the spawner, which releases the NPC and then calls SetDespawn here.
        mStage.Spawner().Despawn(*npc);
    }
}

void VorSpawnList::DespawnAllForSpawn() {
    for (int index = 0; index < MaxCount(); ++index)
        DespawnForSpawn(index);
}

} // namespace Vorlane

#pragma once

#include "app/Vor.h"

#include <limits>
#include <span>
#include <vector>

namespace Vorlane {

class VorBossEnemy;
class VorCivilian;
class VorEnemy;
class VorNpcBase;

/// The numbered slots of the field and who stands in each. A slot that was just left rests for a while, and is handed
/// out again only when there are too few others.
class VorSpawnList {
public:
    static constexpr int StageMaxCount = 6;

    /// Up to eight slot numbers below 16, in one word, so that asking for free slots allocates nothing.
    class PackedIndices {
    public:
        static constexpr int Capacity = 8;

        static PackedIndices Make(std::span<const int> indices);

        void Add(int index);
        void Add(PackedIndices other);
        /// Drops those added last.
        void Pop(int count);
        int Count() const { return mCount; }
        int operator[](int i) const { return int(mBits >> Shift(mCount - 1 - i) & 15); }

    private:
        static int Shift(int places) { return (places & (Capacity - 1)) * 4; }

        uint32_t mBits = 0;
        int mCount = 0;
    };

    explicit VorSpawnList(VorStage& stage);

    int MaxCount() const { return int(mSpawnData.size()); }
    /// Another count makes all slots new and free.
    void SetMaxCount(int count);
    /// Switching it on empties the field; from then on ordinary spawns have one slot.
    void SetVersusMode(bool versus);

    /// Up to `count` free slots in random order, the rested ones first.
    PackedIndices GetSpawnableIndices(int count) {
        return GetSpawnableIndices(count, mVersusMode ? mVersusIndex : mRandomIndex);
    }
    PackedIndices GetSpawnableIndices(int count, std::vector<int>& order) const;

    /// Empty for a free slot, and for a number that is no slot.
    Flint::Ref<VorNpcBase> GetSpawnedNpc(int index) const;
    int GetSpawnCount() const;
    /// Those on the field now, in slot order.
    std::vector<Flint::Ref<VorNpcBase>> NpcList() const;
    std::vector<Flint::Ref<VorEnemy>> EnemyList() const;
    std::vector<Flint::Ref<VorCivilian>> CivilianList() const;
    Flint::Ref<VorBossEnemy> BossEnemy() const;

    void SetSpawn(int index, VorNpcBase& npc);
    /// Nothing when it stands in no slot.
    void SetDespawn(const VorNpcBase& npc);
    /// Makes room: an enemy falls and fades, a civilian is gone at once.
    void DespawnForSpawn(int index);
    void DespawnAllForSpawn();

private:
    struct SpawnData {
        Flint::Ref<VorNpcBase> Npc;
        /// In the stage's total time.
        float DespawnTime = std::numeric_limits<float>::lowest();
    };

    template <class T>
    std::vector<Flint::Ref<T>> Occupants() const;

    VorStage& mStage;
    std::vector<SpawnData> mSpawnData;
    float mRespawnCooltime;
    std::vector<int> mRandomIndex;
    std::vector<int> mVersusIndex{3};
    bool mVersusMode = false;
};

} // namespace Vorlane

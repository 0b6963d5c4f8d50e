#pragma once

#include "app/Vor.h"

#include <limits>
#include <ranges>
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

    /// Those of one kind on the field, in slot order. Each step looks at the slots anew, so one who leaves while the
    /// walk goes on is passed over, and one who arrives in a later slot is met.
    template <class T>
    class Occupants;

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
    Occupants<VorNpcBase> NpcList() const;
    /// Bosses too.
    Occupants<VorEnemy> EnemyList() const;
    Occupants<VorCivilian> CivilianList() const;
    /// The one in the lowest slot.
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

    VorStage& mStage;
    std::vector<SpawnData> mSpawnData;
    float mRespawnCooltime;
    std::vector<int> mRandomIndex;
    std::vector<int> mVersusIndex{3};
    bool mVersusMode = false;
};

template <class T>
class VorSpawnList::Occupants : public std::ranges::view_interface<Occupants<T>> {
public:
    class Iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = Flint::Ref<T>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const std::vector<SpawnData>& slots, size_t index) : mSlots(&slots), mIndex(index) { SkipEmpty(); }

        Flint::Ref<T> operator*() const { return (*mSlots)[mIndex].Npc.template As<T>(); }
        Iterator& operator++() {
            ++mIndex;
            SkipEmpty();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        /// The slots may have become fewer since the walk began.
        bool operator==(const Iterator& other) const { return Place() == other.Place(); }

    private:
        size_t Place() const { return mSlots ? std::min(mIndex, mSlots->size()) : 0; }
        void SkipEmpty() {
            while (mIndex < mSlots->size() && !(*mSlots)[mIndex].Npc.template As<T>())
                ++mIndex;
        }

        const std::vector<SpawnData>* mSlots = nullptr;
        size_t mIndex = 0;
    };

    explicit Occupants(const std::vector<SpawnData>& slots) : mSlots(&slots) {}

    Iterator begin() const { return {*mSlots, 0}; }
    Iterator end() const { return {*mSlots, mSlots->size()}; }
    std::vector<Flint::Ref<T>> ToVector() const { return {begin(), end()}; }

private:
    const std::vector<SpawnData>* mSlots;
};

} // namespace Vorlane

#pragma once

#include "foundation/KSearch.h"

#include <span>
#include <utility>

namespace KestLib {

/// A multimap in one array that is sorted by key at all times, so that entries also have positions. Entries with
/// equal keys keep the order in which they were added. A position outside the list throws std::out_of_range.
template <class TKey, class TValue>
class KSortedList {
public:
    using Entry = std::pair<TKey, TValue>;

    /// Without a comparison the keys take their natural order.
    explicit KSortedList(int capacity = 0, KComparison<TKey> comparison = {}) : mComparison(std::move(comparison)) {
        if (!mComparison) mComparison = KNaturalOrder{};
        mArray.reserve(static_cast<size_t>(std::max(capacity, 0)));
    }
    explicit KSortedList(KComparison<TKey> comparison) : KSortedList(0, std::move(comparison)) {}

    int Count() const { return static_cast<int>(mArray.size()); }
    const Entry& GetAt(int index) const { return mArray.at(index); }
    const TValue& GetValueAt(int index) const { return GetAt(index).second; }
    auto begin() const { return mArray.begin(); }
    auto end() const { return mArray.end(); }

    int LowerBound(const TKey& key) const { return KExtenstion::LowerBound(mArray, key, CompareKey()); }
    int UpperBound(const TKey& key) const { return KExtenstion::UpperBound(mArray, key, CompareKey()); }
    bool EqualRange(const TKey& key, int& lowerBound, int& upperBound) const {
        return KExtenstion::EqualRange(mArray, key, lowerBound, upperBound, CompareKey());
    }

    /// A view of the values under `key`, valid until the list changes.
    auto EqualRange(const TKey& key) const {
        return std::ranges::subrange(begin() + LowerBound(key), begin() + UpperBound(key)) | std::views::values;
    }

    /// The position of the first entry under `key`, or -1.
    int IndexOf(const TKey& key) const {
        int first = 0, last = 0;
        return EqualRange(key, first, last) ? first : -1;
    }

    int IndexOf(const TKey& key, const TValue& value,
                const KEqualityComparison<TValue>& equalComparer = std::equal_to{}) const {
        for (int index = LowerBound(key), last = UpperBound(key); index < last; ++index)
            if (equalComparer(GetValueAt(index), value)) return index;
        return -1;
    }

    /// The position of the last entry whose key is at most `key`, or -1.
    int LookupIndex(const TKey& key) const { return UpperBound(key) - 1; }

    bool ContainsKey(const TKey& key) const { return IndexOf(key) >= 0; }
    bool Contains(const Entry& entry) const { return IndexOf(entry.first, entry.second) >= 0; }

    /// The first value under `key`, or a default value.
    TValue Get(const TKey& key) const {
        TValue value;
        TryGetValue(key, value);
        return value;
    }
    TValue operator[](const TKey& key) const { return Get(key); }

    bool TryGetValue(const TKey& key, TValue& value) const {
        const int index = IndexOf(key);
        value = index >= 0 ? GetValueAt(index) : TValue{};
        return index >= 0;
    }

    /// Returns the entry's position, which is behind the entries with an equal key.
    int Add(TKey key, TValue value) {
        const int index = UpperBound(key);
        mArray.emplace(mArray.begin() + index, std::move(key), std::move(value));
        return index;
    }

    /// Replaces the first entry under `key`, or adds one; returns its position.
    int Set(TKey key, TValue value) {
        const int index = IndexOf(key);
        if (index < 0) return Add(std::move(key), std::move(value));
        mArray[index] = {std::move(key), std::move(value)};
        return index;
    }

    /// Gives an entry another key and moves it behind its new equals; returns its new position.
    int ChangeKey(int index, TKey newKey) {
        const int bound = UpperBound(newKey);
        const int destination = index < bound ? bound - 1 : bound;
        mArray.at(index).first = std::move(newKey);
        KExtenstion::Move(mArray, index, destination);
        return destination;
    }

    bool Remove(const TKey& key) {
        const int index = IndexOf(key);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }

    int RemoveAll(const TKey& key) {
        const int first = LowerBound(key);
        const int count = UpperBound(key) - first;
        RemoveRange(first, count);
        return count;
    }

    void RemoveAt(int index) { RemoveRange(index, 1); }
    void RemoveRange(int index, int count) { KExtenstion::RemoveRange(mArray, index, count); }
    void Clear() { mArray.clear(); }
    void CopyTo(std::span<Entry> array, int arrayIndex) const { KExtenstion::CopyInto(mArray, array, arrayIndex); }

private:
    auto CompareKey() const {
        return [this](const Entry& entry, const TKey& key) { return mComparison(entry.first, key); };
    }

    std::vector<Entry> mArray;
    KComparison<TKey> mComparison;
};

} // namespace KestLib

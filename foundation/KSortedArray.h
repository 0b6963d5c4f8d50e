#pragma once

#include "foundation/KSearch.h"

#include <span>

namespace KestLib {

/// A list that is sorted at all times. Equal items are allowed and keep the order in which they were added.
/// A position outside the list throws std::out_of_range.
template <class T>
class KSortedArray {
public:
    /// Without a comparison the items take their natural order.
    explicit KSortedArray(int capacity = 0, KComparison<T> comparison = {}) : mComparison(std::move(comparison)) {
        if (!mComparison) mComparison = KNaturalOrder{};
        mArray.reserve(static_cast<size_t>(std::max(capacity, 0)));
    }
    explicit KSortedArray(KComparison<T> comparison) : KSortedArray(0, std::move(comparison)) {}

    int Count() const { return static_cast<int>(mArray.size()); }
    const T& operator[](int index) const { return mArray.at(index); }
    auto begin() const { return mArray.begin(); }
    auto end() const { return mArray.end(); }

    int LowerBound(const T& item) const { return KExtenstion::LowerBound(mArray, item, mComparison); }
    int UpperBound(const T& item) const { return KExtenstion::UpperBound(mArray, item, mComparison); }
    bool EqualRange(const T& item, int& lowerBound, int& upperBound) const {
        return KExtenstion::EqualRange(mArray, item, lowerBound, upperBound, mComparison);
    }

    /// The position of the first equal item, or -1.
    int IndexOf(const T& item) const {
        int first = 0, last = 0;
        return EqualRange(item, first, last) ? first : -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    /// Returns the item's position, which is behind its equals.
    int Add(T item) {
        const int index = UpperBound(item);
        mArray.insert(mArray.begin() + index, std::move(item));
        return index;
    }

    /// An item's place is never the caller's to choose.
    void Insert(int index, T item) = delete;

    /// Replaces an item and moves it behind its new equals; returns its new position.
    int Change(int index, T newValue) {
        const int bound = UpperBound(newValue);
        const int destination = index < bound ? bound - 1 : bound;
        mArray.at(index) = std::move(newValue);
        KExtenstion::Move(mArray, index, destination);
        return destination;
    }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }

    int RemoveAll(const T& item) {
        int first = 0, last = 0;
        EqualRange(item, first, last);
        RemoveRange(first, last - first);
        return last - first;
    }

    void RemoveAt(int index) { RemoveRange(index, 1); }
    void RemoveRange(int index, int count) { KExtenstion::RemoveRange(mArray, index, count); }
    void Clear() { mArray.clear(); }
    void CopyTo(std::span<T> array, int arrayIndex) const { KExtenstion::CopyInto(mArray, array, arrayIndex); }

private:
    std::vector<T> mArray;
    KComparison<T> mComparison;
};

} // namespace KestLib

#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <vector>

namespace KestLib {

/// Negative when the item orders before the key, 0 when they are equal, positive when it orders after.
template <class TItem, class TKey = TItem>
using KComparison = std::function<int(const TItem&, const TKey&)>;

template <class T1, class T2 = T1>
using KEqualityComparison = std::function<bool(const T1&, const T2&)>;

/// The comparison that `<` implies.
struct KNaturalOrder {
    template <class TItem, class TKey>
    int operator()(const TItem& item, const TKey& key) const {
        return static_cast<int>(key < item) - static_cast<int>(item < key);
    }
};

/// Binary searches over sorted lists, which speak in indices and three-way comparisons, and a few list reshapers.
/// An index outside the list throws std::out_of_range.
namespace KExtenstion {

/// The index of the first item of the range for which `before` is false.
template <class List, class Predicate>
int PartitionPoint(const List& list, int first, int count, Predicate before) {
    if (count <= 0) return first;
    if (first < 0 || count > std::ssize(list) - first) throw std::out_of_range("The range lies outside the list");
    const auto begin = std::begin(list);
    return static_cast<int>(std::partition_point(begin + first, begin + first + count, before) - begin);
}

/// The index of the first item that does not order before `key`.
template <class List, class Key, class Compare = KNaturalOrder>
int LowerBound(const List& list, const Key& key, int first, int count, const Compare& compare = {}) {
    return PartitionPoint(list, first, count, [&](const auto& item) { return compare(item, key) < 0; });
}

template <class List, class Key, class Compare = KNaturalOrder>
int LowerBound(const List& list, const Key& key, const Compare& compare = {}) {
    return LowerBound(list, key, 0, static_cast<int>(std::size(list)), compare);
}

/// The index of the first item that orders after `key`.
template <class List, class Key, class Compare = KNaturalOrder>
int UpperBound(const List& list, const Key& key, int first, int count, const Compare& compare = {}) {
    return PartitionPoint(list, first, count, [&](const auto& item) { return compare(item, key) <= 0; });
}

template <class List, class Key, class Compare = KNaturalOrder>
int UpperBound(const List& list, const Key& key, const Compare& compare = {}) {
    return UpperBound(list, key, 0, static_cast<int>(std::size(list)), compare);
}

/// Finds both bounds; true when some item equals `key`.
template <class List, class Key, class Compare = KNaturalOrder>
bool EqualRange(const List& list, const Key& key, int first, int count, int& lowerBound, int& upperBound,
                const Compare& compare = {}) {
    lowerBound = LowerBound(list, key, first, count, compare);
    upperBound = UpperBound(list, key, lowerBound, first + count - lowerBound, compare);
    return lowerBound != upperBound;
}

template <class List, class Key, class Compare = KNaturalOrder>
bool EqualRange(const List& list, const Key& key, int& lowerBound, int& upperBound, const Compare& compare = {}) {
    return EqualRange(list, key, 0, static_cast<int>(std::size(list)), lowerBound, upperBound, compare);
}

/// Moves one item to another index; the items between shift by one place.
template <class List>
void Move(List& list, int from, int to) {
    if (from == to) return;
    if (std::min(from, to) < 0 || std::max(from, to) >= std::ssize(list))
        throw std::out_of_range("The index lies outside the list");
    const auto begin = std::begin(list);
    if (from < to)
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    else
        std::rotate(begin + to, begin + from, begin + from + 1);
}

template <class T>
void RemoveRange(std::vector<T>& list, int index, int count) {
    if (index < 0 || count < 0 || count > std::ssize(list) - index)
        throw std::out_of_range("The range lies outside the list");
    list.erase(list.begin() + index, list.begin() + index + count);
}

template <class T>
void CopyInto(const std::vector<T>& list, std::span<T> array, int arrayIndex) {
    if (arrayIndex < 0 || std::ssize(list) > std::ssize(array) - arrayIndex)
        throw std::out_of_range("The list does not fit");
    std::ranges::copy(list, array.begin() + arrayIndex);
}

/// A lazy, single-pass view of a sequence in chunks; see Partition. The source must outlive it.
template <std::ranges::input_range Source>
class Chunks {
public:
    using Chunk = std::vector<std::ranges::range_value_t<Source>>;

    class Iterator {
    public:
        using value_type = Chunk;
        using difference_type = std::ptrdiff_t;

        Iterator(Source& source, size_t size) : mNext(std::begin(source)), mEnd(std::end(source)), mSize(size) {
            ++*this;
        }

        const Chunk& operator*() const { return mChunk; }
        bool operator==(std::default_sentinel_t) const { return mChunk.empty(); }
        void operator++(int) { ++*this; }

        Iterator& operator++() {
            mChunk.clear();
            for (; mNext != mEnd && (mSize == 0 || mChunk.size() < mSize); ++mNext)
                mChunk.push_back(*mNext);
            return *this;
        }

    private:
        std::ranges::iterator_t<Source> mNext;
        std::ranges::sentinel_t<Source> mEnd;
        size_t mSize;
        Chunk mChunk;
    };

    Chunks(Source& source, int size) : mSource(&source), mSize(size) {}

    Iterator begin() const {
        if (mSize < 0) throw std::out_of_range("A chunk cannot have a negative size");
        return {*mSource, static_cast<size_t>(mSize)};
    }
    std::default_sentinel_t end() const { return {}; }

private:
    Source* mSource;
    int mSize;
};

/// The items in consecutive chunks of `size`; the last may be shorter. A size of 0 gives one chunk of everything.
template <std::ranges::input_range Source>
Chunks<Source> Partition(Source& list, int size) {
    return {list, size};
}

} // namespace KExtenstion
} // namespace KestLib

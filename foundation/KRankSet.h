#pragma once

#include "foundation/KSortedList.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace KestLib {

/// A leaderboard of one score per key, ascending unless a comparison says otherwise. An entry's position is its
/// place in that order; its rank is the position of the first entry with an equal score. Both count from 0.
template <class TKey, class TScore>
class KRankSet {
public:
    explicit KRankSet(int capacity = 0, KComparison<TScore> scoreComparer = {})
        : mValues(capacity, std::move(scoreComparer)) {
        mDic.reserve(static_cast<size_t>(std::max(capacity, 0)));
    }
    explicit KRankSet(KComparison<TScore> scoreComparer) : KRankSet(0, std::move(scoreComparer)) {}

    /// Returns the position. Throws std::invalid_argument when the key is already there.
    int Add(const TKey& key, const TScore& score) {
        if (!mDic.try_emplace(key, score).second) throw std::invalid_argument("The key is already ranked");
        return mValues.Add(score, key);
    }

    /// Adds the key or moves it to its new score; returns the position.
    int Set(const TKey& key, const TScore& score) {
        int index = 0, rank = 0;
        if (!GetRank(key, index, rank)) return Add(key, score);
        mDic.at(key) = score;
        return mValues.ChangeKey(index, score);
    }

    bool GetRank(const TKey& key, int& index, int& rank) const {
        index = rank = -1;
        const auto found = mDic.find(key);
        if (found == mDic.end()) return false;
        index = mValues.IndexOf(found->second, key);
        rank = mValues.LowerBound(found->second);
        return true;
    }

    TScore GetScore(const TKey& key, const TScore& defaultValue) const {
        const auto found = mDic.find(key);
        return found == mDic.end() ? defaultValue : found->second;
    }

    bool ContainsKey(const TKey& key) const { return mDic.contains(key); }
    int Count() const { return mValues.Count(); }
    const std::pair<TScore, TKey>& GetAt(int index) const { return mValues.GetAt(index); }
    const TKey& KeyAt(int index) const { return GetAt(index).second; }
    const TScore& ScoreAt(int index) const { return GetAt(index).first; }

private:
    std::unordered_map<TKey, TScore> mDic;
    KSortedList<TScore, TKey> mValues;
};

/// A leaderboard of shared objects, highest score first, whose score is computed from the object. After changing
/// an object, call Update to move it. Positions and ranks are those of KRankSet.
template <class TKey, class TData, class TScore>
class KRankSet2 {
public:
    using DataPtr = std::shared_ptr<TData>;

    explicit KRankSet2(std::function<TScore(const TData&)> getScoreFunc, int capacity = 0)
        : mValues(capacity, CompareScore), mGetScoreFunc(std::move(getScoreFunc)) {
        mDic.reserve(static_cast<size_t>(std::max(capacity, 0)));
    }

    /// Returns the position. Throws std::invalid_argument when the key is already there.
    int Add(const TKey& key, const DataPtr& data) {
        const TScore score = mGetScoreFunc(*data);
        if (!mDic.try_emplace(key, Pair{data, score}).second) throw std::invalid_argument("The key is already ranked");
        return mValues.Add(score, data);
    }

    /// Scores the key's object again; returns its new position, or -1 when the key is unknown.
    int Update(const TKey& key, int& prevIndex) {
        prevIndex = -1;
        const auto found = mDic.find(key);
        if (found == mDic.end()) return -1;
        Pair& pair = found->second;
        prevIndex = mValues.IndexOf(pair.Score, pair.Data);
        pair.Score = mGetScoreFunc(*pair.Data);
        return mValues.ChangeKey(prevIndex, pair.Score);
    }

    int Update(const TKey& key) {
        int prevIndex = 0;
        return Update(key, prevIndex);
    }

    bool GetRank(const TKey& key, int& index, int& rank, DataPtr& data) const {
        index = rank = -1;
        data = GetData(key);
        if (!data) return false;
        const TScore& score = mDic.at(key).Score;
        index = mValues.IndexOf(score, data);
        rank = mValues.LowerBound(score);
        return true;
    }

    DataPtr GetData(const TKey& key) const { return ContainsKey(key) ? mDic.at(key).Data : nullptr; }
    TScore GetScore(const TKey& key, const TScore& defaultValue) const {
        return ContainsKey(key) ? mDic.at(key).Score : defaultValue;
    }
    bool ContainsKey(const TKey& key) const { return mDic.contains(key); }
    int Count() const { return mValues.Count(); }
    const DataPtr& DataAt(int index) const { return mValues.GetValueAt(index); }
    const TScore& ScoreAt(int index) const { return mValues.GetAt(index).first; }

    /// Up to `count` objects from position `index`; nothing when that position is past the end.
    std::optional<std::vector<DataPtr>> GetDataRange(int index, int count) const {
        if (index >= Count()) return std::nullopt;
        if (count < 0) throw std::out_of_range("A range cannot have a negative size");
        std::vector<DataPtr> range;
        for (; index < Count() && count > 0; ++index, --count)
            range.push_back(DataAt(index));
        return range;
    }

private:
    struct Pair {
        DataPtr Data;
        TScore Score;
    };

    static int CompareScore(const TScore& a, const TScore& b) { return KNaturalOrder{}(b, a); }

    std::unordered_map<TKey, Pair> mDic;
    KSortedList<TScore, DataPtr> mValues;
    std::function<TScore(const TData&)> mGetScoreFunc;
};

} // namespace KestLib

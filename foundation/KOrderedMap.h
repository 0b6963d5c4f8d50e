#pragma once

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace KestLib {

/// The map of every record: it is walked in the order in which its keys were added, because weights, shop rows,
/// characters and leaderboards all depend on that order. Adding or removing invalidates pointers into it.
template <class TKey, class TValue>
class KOrderedMap {
public:
    using key_type = TKey;
    using mapped_type = TValue;
    using value_type = std::pair<TKey, TValue>;
    using KeyView = std::conditional_t<std::is_same_v<TKey, std::string>, std::string_view, TKey>;

    KOrderedMap() = default;
    KOrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries)
            (*this)[key] = value;
    }

    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }
    size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    bool contains(KeyView key) const { return mIndex.contains(key); }

    /// The value under `key`, or null.
    const TValue* Find(KeyView key) const {
        const auto found = mIndex.find(key);
        return found == mIndex.end() ? nullptr : &mEntries[found->second].second;
    }
    TValue* Find(KeyView key) { return const_cast<TValue*>(std::as_const(*this).Find(key)); }

    /// A copy of the value under `key`, or `fallback`: for a table of rows, a null row.
    TValue Get(KeyView key, TValue fallback = {}) const {
        const TValue* value = Find(key);
        return value ? *value : fallback;
    }

    const TValue& at(KeyView key) const {
        if (const TValue* value = Find(key)) return *value;
        throw std::out_of_range("The key is not in the map");
    }

    /// The value under `key`, which is added at the end when it is new.
    TValue& operator[](KeyView key) {
        const auto [place, added] = mIndex.try_emplace(TKey(key), mEntries.size());
        if (added) mEntries.emplace_back(place->first, TValue{});
        return mEntries[place->second].second;
    }

    bool erase(KeyView key) {
        const auto found = mIndex.find(key);
        if (found == mIndex.end()) return false;
        const size_t gone = found->second;
        mIndex.erase(found);
        mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(gone));
        for (auto& [other, position] : mIndex)
            if (position > gone) --position;
        return true;
    }

    void clear() { *this = {}; }

    bool operator==(const KOrderedMap& other) const { return mEntries == other.mEntries; }

private:
    std::vector<value_type> mEntries;
    std::map<TKey, size_t, std::less<>> mIndex;
};

} // namespace KestLib

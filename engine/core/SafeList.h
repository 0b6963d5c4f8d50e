#pragma once

#include <algorithm>
#include <vector>

namespace Flint {

/// A list of things owned elsewhere that may change while it is walked. What is removed during a walk is not visited
/// any more; what is added waits for the next walk. Members take themselves out before they are destroyed.
template <class T>
class SafeList {
public:
    void Add(T& item) { mItems.push_back(&item); }

    void Remove(const T& item) {
        const auto found = std::find(mItems.rbegin(), mItems.rend(), &item);
        if (found == mItems.rend()) return;
        *found = nullptr;
        mHasGaps = true;
        CloseGaps();
    }

    size_t Size() const { return mItems.size() - std::ranges::count(mItems, nullptr); }

    template <class Visit>
    void ForEach(Visit&& visit) {
        const Walk walk(*this);
        for (size_t i = 0, count = mItems.size(); i < count; ++i) {
            if (T* item = mItems[i]) visit(*item);
        }
    }

private:
    struct Walk {
        explicit Walk(SafeList& walked) : list(walked) { ++list.mWalks; }
        ~Walk() {
            --list.mWalks;
            list.CloseGaps();
        }
        SafeList& list;
    };

    void CloseGaps() {
        if (!mHasGaps || mWalks > 0) return;
        std::erase(mItems, nullptr);
        mHasGaps = false;
    }

    std::vector<T*> mItems;
    int mWalks = 0;
    bool mHasGaps = false;
};

} // namespace Flint

#pragma once

#include "ui/framework/VorScrollView.h"

namespace Vorlane {

/// The leaderboard's list, which grows at both ends without moving the rows that it has. A margin lies beyond each end
/// that may have more; the ranking screen, which owns the list, watches for one to come into view.
class VorRankingScrollView : public VorScrollView {
public:
    static constexpr float MarginHeight = 70;

    VorRankingScrollView(const ObjectRef& object, std::string_view path);

    /// A new row above the first or below the last.
    ObjectRef AttachItem(bool top);
    /// Drops the rows and brings both margins back.
    void Clear();
    /// Moves the margins to the ends. One that is hidden stays so until `Clear`.
    void ShowLoadingMargin(bool hideTop, bool hideBottom);
    bool IsMarginInView(bool top) const;

private:
    float mCellHeight;
    /// Of the first and the last row. Row 0 is the one that was added first.
    int mMinIndex = 0;
    int mMaxIndex = -1;
    ObjectRef mTopMargin;
    ObjectRef mBottomMargin;
};

} // namespace Vorlane

/*
 * Stacks leaderboard rows at fixed heights, with a loading margin beyond each end. Rows are
 * numbered downwards from 0, so those added at the top get negative numbers and the others stay in
 * place. Clear turns both margins on; ShowLoadingMargin, to be called once the rows are attached,
 * places them and can only turn them off.
 */
#include "ui/play/VorRankingScrollView.h"

#include "engine/scene/Templates.h"

namespace Vorlane {

using namespace Flint;

VorRankingScrollView::VorRankingScrollView(const ObjectRef& object, std::string_view path)
    : VorScrollView(object, path),
      mCellHeight(mGrid->Cell.y),
      mTopMargin(Templates::Instantiate("Widgetry/RankingMargin", mGridTm)),
      mBottomMargin(Templates::Instantiate("Widgetry/RankingMargin", mGridTm)) {
    // Until the first rows come, one margin says that they are on their way.
    mTopMargin->SetActive(false);
    Rearrange();
}

VorRankingScrollView::ObjectRef VorRankingScrollView::AttachItem(bool top) {
    const int index = top ? --mMinIndex : ++mMaxIndex;
    return Append([&](const ObjectRef& row) { row->SetLocalPosition({0, float(-index) * mCellHeight, 0}); });
}

void VorRankingScrollView::Clear() {
    const ObjectRef margins[] = {mTopMargin, mBottomMargin};
    // Taken out of the grid while the base clears it and put back afterwards, so that the margins
    // outlive the rows.
    for (const ObjectRef& margin : margins)
        margin->SetParent(nullptr);
    VorScrollView::Clear(/*reposition=*/false);
    for (const ObjectRef& margin : margins) {
        margin->SetParent(mGridTm);
        margin->SetActive(true);
    }
    // A maximum one below the minimum means no rows: the next row gets 0 at the bottom or -1 at
    // the top.
    mMinIndex = 0;
    mMaxIndex = -1;
    Rearrange();
}

void VorRankingScrollView::ShowLoadingMargin(bool hideTop, bool hideBottom) {
    if (hideTop) mTopMargin->SetActive(false);
    if (hideBottom) mBottomMargin->SetActive(false);
    // Half a row plus half a margin. With heights of 100 and 60 the gap is 80, so under a last row
    // of index 4 the bottom margin stands at -80 - 400 = -480.
    const float gap = (mCellHeight + MarginHeight) / 2;
    mTopMargin->SetLocalPosition({0, gap - mCellHeight * float(mMinIndex), 0});
    mBottomMargin->SetLocalPosition({0, -gap - mCellHeight * float(mMaxIndex), 0});
}

bool VorRankingScrollView::IsMarginInView(bool top) const {
    const ObjectRef& margin = top ? mTopMargin : mBottomMargin;
    return margin->ActiveSelf() && mScroll->Shows(*margin);
}

} // namespace Vorlane

// The leaderboards: their cache, the requests that fill it, and the list that shows it. A reply belongs to the cache,
// and is shown by whichever ranking screen is open by the time that it comes.

#include "ui/play/VorRankingModeUI.h"

#include "app/dev/VorDebug.h"
#include "app/net/VorNetworkHandler.h"
#include "app/net/VorServerComm.h"
#include "foundation/KDateTime.h"
#include "foundation/KExtenstion.h"
#include "foundation/KMath.h"
#include "foundation/KOptional.h"
#include "foundation/KUtil.h"
#include "ui/VorSkinButton.h"
#include "ui/framework/VorThumbnailHelper.h"
#include "ui/framework/VorUIManager.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using SortedEntry = VorRankingModeUI::SortedEntry;

constexpr std::array IconBack = {"Red", "Blue", "Green", "Yellow"};
constexpr float MarginCheckSec = 1;
constexpr int PodiumPlaces = 3;

/// The values of a request's AdditionalRank.
enum Slice { Above = -1, Whole, Below };

std::vector<SortedEntry> EntriesOf(const LeaderBoardData& data) {
    // Entries without an item are dropped, and the rest keep the order in which the data lists
    // them. Nothing sorts them later, yet BeginsAtTheTop and LoadAdditionalRank take the front as
    // the best rank and the back as the last.
    std::vector<SortedEntry> entries;
    for (const auto& [accountId, entry] : data.Globals) {
        if (entry.Item) entries.push_back({accountId, entry.Rank, entry.Item->User, entry.Item->Record});
    }
    return entries;
}

bool BeginsAtTheTop(const std::vector<SortedEntry>& entries) {
    return entries.empty() || entries.front().Rank == 1;
}

/// 0 for a player without a record.
void SetRankBadge(const Ref<SceneObject>& badge, int rank) {
    const bool onPodium = rank >= 1 && rank <= PodiumPlaces;
    // Rank 2 picks index 1, the 2nd; rank 7 picks index 3, whose label then reads 7; rank 0 picks
    // index 3 as well and reads a dash.
    VorRadioUI(badge, {"1st", "2nd", "3rd", "4th"}).Change(onPodium ? rank - 1 : PodiumPlaces);
    VorUIBase::SetLabel(badge, "4th", rank > 0 ? std::to_string(rank) : "-");
}

} // namespace

void VorRankingModeUI::SetLeaderBoardData(const S_LeaderBoard& reply) {
    // The seasons and the season's gift are taken even when the reply brings no leaderboard.
    // LastUpdateTime is set to now only here, so added slices do not prolong a leaderboard's life.
    if (reply.Data) {
        LeaderBoardCache& cache = mLeaderBoardCache[reply.Data->Difficulty];
        cache.DataLoaded = true;
        cache.LastUpdateTime = KDateTime::Now();
        cache.Globals = EntriesOf(*reply.Data);
        UpdateMyRank(reply.Data->Difficulty, reply.Data->MyRank2);
        mThumbnails[Vor::Account->Id] = Vor::Account->UserInfo.Thumbnail;
    }
    SeasonRewardedGold = reply.SeasonRewardedGold;
    SeasonRewardedItem = reply.SeasonRewardedItem;
    Seasons = reply.Seasons;
}

void VorRankingModeUI::ResetUpdateTime() {
    for (auto& [difficulty, cache] : mLeaderBoardCache)
        cache.LastUpdateTime = 0;
}

void VorRankingModeUI::RefreshLeaderBoard() {
    Unwrap(mDifficultyStrip).Show(mSelectedDifficulty);
    // On first use std::map makes the cache with its fields zeroed, so a difficulty not seen
    // before counts as neither loaded nor reloading.
    const LeaderBoardCache& cache = mLeaderBoardCache[mSelectedDifficulty];
    // Loaded at 10000, a leaderboard is shown from the cache up to 11800 and requested again from
    // 11801 on. While a request for it is running nothing more is sent, and the list keeps its old
    // rows until a reply redraws it.
    if (cache.DataLoaded && cache.LastUpdateTime + LeaderBoardReloadIntervalSec >= KDateTime::Now()) {
        UpdateScrollView();
    } else if (!cache.Reloading) {
        ReloadLeaderBoard({.Difficulty = mSelectedDifficulty});
    }
}

void VorRankingModeUI::ReloadLeaderBoard(const C_LeaderBoard& request) {
    // Set before sending, so that neither RefreshLeaderBoard nor LoadAdditionalRank asks for this
    // difficulty again meanwhile. Both handlers get the difficulty bound in, as an error brings
    // only its code.
    mLeaderBoardCache[request.Difficulty].Reloading = true;
    Vor::ServerComm->Send<S_LeaderBoard>("LeaderBoard", request,
                                         std::bind_front(OnLeaderBoardSuccess, request.Difficulty),
                                         std::bind_front(OnLeaderBoardError, request.Difficulty));
}

void VorRankingModeUI::OnLeaderBoardSuccess(StageDifficulty difficulty, const S_LeaderBoard& reply) {
    // Cleared first, because AddAdditionalRanks may end in RefreshLeaderBoard, which sends nothing
    // while this is set.
    mLeaderBoardCache[difficulty].Reloading = false;
    const Ref<VorRankingModeUI> screen = Vor::UIManager->GetLayer<VorRankingModeUI>();
    if (reply.AdditionalRank == Whole) {
        SetLeaderBoardData(reply);
        if (screen) screen->UpdateScrollView();
    } else if (screen && reply.Data) {
        // Without an open screen a slice is dropped; the cache keeps its old ends, and the next
        // request starts from them.
        screen->AddAdditionalRanks(*reply.Data, reply.AdditionalRank == Above);
    }
}

void VorRankingModeUI::OnLeaderBoardError(StageDifficulty difficulty, int error) {
    LeaderBoardCache& cache = mLeaderBoardCache[difficulty];
    // The rows stay in the cache and are drawn again below, but without DataLoaded the bottom
    // margin is hidden and the next RefreshLeaderBoard asks for the whole leaderboard.
    cache.Reloading = cache.DataLoaded = false;
    const Ref<VorRankingModeUI> screen = Vor::UIManager->GetLayer<VorRankingModeUI>();
    if (!screen) return;
    screen->UpdateScrollView();
    if (!screen->mStarting) VorNetworkHandler::HandleError(error);
}

void VorRankingModeUI::UpdateScrollView() {
    // A screen that has only just opened reads the cache in its first frame.
    if (!mLeaderBoardScroll) return;
    UpdateSeasonInfo();
    mLeaderBoardScroll->Clear();
    mScrollItems.clear();
    mShownDifficulty = mSelectedDifficulty;

    const LeaderBoardCache& cache = mLeaderBoardCache[mShownDifficulty];
    // Only a leaderboard that did load is called empty; one that failed or is still on its way is
    // not.
    Object().Find("Anchor_Left/Ranking/Empty")->SetActive(cache.DataLoaded && cache.Globals.empty());
    for (const SortedEntry& entry : cache.Globals)
        AttachRow(entry, /*top=*/false);
    mLeaderBoardScroll->ShowLoadingMargin(BeginsAtTheTop(cache.Globals), cache.Globals.empty() || !cache.DataLoaded);
    mLeaderBoardScroll->ScrollView()->ResetPosition();
    if (const auto mine = mScrollItems.find(Vor::Account->Id); mine != mScrollItems.end())
        mLeaderBoardScroll->ScrollTo(mine->second, 0.5f, /*instantly=*/true);
}

void VorRankingModeUI::AttachRow(const SortedEntry& entry, bool top) {
    const ObjectRef row = Unwrap(mLeaderBoardScroll).AttachItem(top);
    SetRankItem(row, entry);
    mScrollItems[entry.AccountId] = row;
}

Routine VorRankingModeUI::WatchMargins() {
    for (;;) {
        co_await Seconds(MarginCheckSec);
        // Started when the screen is enabled, it first looks after the screen has made its scroll view.
        const VorRankingScrollView& scroll = Unwrap(mLeaderBoardScroll);
        if (scroll.IsMarginInView(/*top=*/true)) {
            LoadAdditionalRank(/*top=*/true);
        } else if (scroll.IsMarginInView(/*top=*/false)) {
            LoadAdditionalRank(/*top=*/false);
        }
    }
}

void VorRankingModeUI::LoadAdditionalRank(bool top) {
    VorDebug::Log("RankingMode: LoadAdditionalRank: {0}", top ? "top" : "bottom");
    const LeaderBoardCache& cache = mLeaderBoardCache[mSelectedDifficulty];
    // Asking again after a failure would bury the player under one error popup a second.
    if (cache.Reloading || !cache.DataLoaded || cache.Globals.empty()) return;

    // The range grows before it is used: from 10, the first request spans 15 ranks, and later ones
    // reach 40 at most. With first at 21 that asks for 6 to 20, with first at 8 for 1 to 7, and
    // with last at 50 for 51 to 65.
    mLoadingRange = std::min(MaxLoadingRange, KMath::Round(float(mLoadingRange) * LoadingRangePower));
    const int first = cache.Globals.front().Rank;
    const int last = cache.Globals.back().Rank;
    ReloadLeaderBoard(top ? C_LeaderBoard{mSelectedDifficulty, Above, std::max(first - mLoadingRange, 1), first - 1}
                          : C_LeaderBoard{mSelectedDifficulty, Below, last + 1, last + mLoadingRange});
}

void VorRankingModeUI::AddAdditionalRanks(const LeaderBoardData& data, bool top) {
    std::vector<SortedEntry> added = EntriesOf(data);
    std::vector<SortedEntry>& rows = mLeaderBoardCache[data.Difficulty].Globals;
    rows.insert(top ? rows.begin() : rows.end(), added.begin(), added.end());

    // mShownDifficulty is None until the first draw, so a screen that has not started yet leaves
    // here as well and does not reach the Unwrap calls below.
    if (data.Difficulty != mShownDifficulty) {
        // The player came back to this difficulty while the request kept it from loading.
        if (data.Difficulty == mSelectedDifficulty && mLeaderBoardScroll) RefreshLeaderBoard();
        return;
    }
    // An empty slice means that nothing is left on that side. Hiding its margin stops WatchMargins
    // from asking for it every second.
    if (added.empty()) return Unwrap(mLeaderBoardScroll).ShowLoadingMargin(/*hideTop=*/top, /*hideBottom=*/!top);
    // The list grows upwards one row at a time, so ranks 6 to 10 are attached as 10, 9, 8, 7, 6.
    // The cache has already taken them in rising order, which reversing any earlier would break.
    if (top) std::ranges::reverse(added);
    for (const SortedEntry& entry : added)
        AttachRow(entry, top);
    Unwrap(mLeaderBoardScroll).ShowLoadingMargin(BeginsAtTheTop(rows), /*hideBottom=*/false);
}

void VorRankingModeUI::SetRankItem(const ObjectRef& row, const std::string& accountId, int rank, const RankItem& item) {
    SetRankItem(row, {accountId, rank, item.User, item.Record});
}

void VorRankingModeUI::SetRankItem(const ObjectRef& row, const SortedEntry& entry) {
    const StageRecord& record = entry.Record;
    // A record without points counts as none: the rank and the figures become dashes, whatever
    // else the entry holds.
    const bool hasRecord = record.Point > 0;
    const auto setFigure = [&](std::string_view path, const std::string& text) {
        SetLabel(row, path, hasRecord ? text : "-");
    };
    SetRankBadge(row->Find("Rank"), hasRecord ? entry.Rank : 0);
    SetLabel(row, "ID_Label", entry.UserInfo.Name);
    setFigure("Score_Label", KExtenstion::ToCommaString(record.Point));
    setFigure("Detail_Info/Time/Label", KDateTime::TimeStr(record.Seconds));
    setFigure("Detail_Info/Chain_Kill/Label", std::to_string(record.ChainKill));
    setFigure("Detail_Info/Npc_Kill/Label", std::to_string(record.BulletTime));
    SetCharacterIcon(row->Find("Icon_Parent"), entry);
    VorRadioUI(row, {"Background", "Background_MyRank"}).Change(entry.AccountId == Vor::Account->Id ? 1 : 0);
}

void VorRankingModeUI::SetCharacterIcon(const ObjectRef& parent, const SortedEntry& entry) {
    // A row that is filled again still holds its former icon. Detaching it before Destroy leaves
    // the parent without a Character_Icon when the new one is made.
    if (const ObjectRef old = parent->TryFind("Character_Icon")) {
        old->SetParent(nullptr);
        old->Destroy();
    }
    const ObjectRef icon = VorSkinButton::CreateThumbnail(parent, entry.Record.ShapeId, entry.Record.PartsColor);
    // The colour follows from the account id alone, so filling a row again does not change it. A
    // hash of 10 gives 10 % 4 = 2, which is Green.
    const auto hash = uint32_t(KUtil::Hash(entry.AccountId));
    SetSprite(icon, "Background", fmt::format("Background_Character_Icon_{}", IconBack[hash % IconBack.size()]));
    if (const auto picture = mThumbnails.find(entry.AccountId); picture != mThumbnails.end())
        VorThumbnailHelper::Load(picture->second, icon->Find<TextureWidget>("Thumbnail"), icon->Find("Icon"));
}

} // namespace Vorlane

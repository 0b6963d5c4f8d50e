#pragma once

#include "app/model/Packets.h"
#include "ui/framework/VorUIBase.h"
#include "ui/play/DifficultyStrip.h"
#include "ui/play/VorRankingScrollView.h"

#include <map>

namespace Vorlane {

class VorModelViewer;

/// The ranking mode's screen: the season's leaderboard for one of three difficulties, and the choice of hero and
/// background for a run. The lobby opens it. What it knows of the seasons and the leaderboards is static, because the
/// login brings the first of it and the lobby and the crown read it.
class VorRankingModeUI : public VorUIBase {
public:
    /// One row of a leaderboard.
    struct SortedEntry {
        std::string AccountId;
        int Rank = 0;
        Vorlane::UserInfo UserInfo;
        StageRecord Record;
    };

    /// Gets the id of the bonus whose ad was watched, or the empty text.
    using StartStageFunc = std::function<void(const std::string& videoAdsId)>;

    static constexpr int LeaderBoardReloadIntervalSec = 1800;
    static constexpr int MaxLoadingRange = 40;
    static constexpr float LoadingRangePower = 1.5f;

    /// The player's rank, and the difficulty that it is for.
    static inline int MyGlobalRank = 0;
    static inline StageDifficulty MyRankType{};
    /// The oldest first; the last is running.
    static inline std::vector<SeasonData> Seasons;
    /// What the last season brought the player.
    static inline int SeasonRewardedGold = 0;
    static inline std::string SeasonRewardedItem;

    static void UpdateMyRank(StageDifficulty difficulty, int myRank);
    /// Keeps a reply that holds a whole leaderboard.
    static void SetLeaderBoardData(const S_LeaderBoard& reply);
    /// Has every leaderboard loaded again when it is next shown.
    static void ResetUpdateTime();

    /// Fills an object made from "Widgetry/Ranking/Row".
    static void SetRankItem(const ObjectRef& row, const SortedEntry& entry);
    static void SetRankItem(const ObjectRef& row, const std::string& accountId, int rank, const RankItem& item);
    /// Fills an object made from "Widgetry/Character_Info".
    static void SetAccountStat(const ObjectRef& info, const VorAccount& account, const EquipmentData& equipment);

    /// Now and then offers a bonus for watching an ad. Whatever comes of it, `startStageFunc` is called once: inside
    /// this call when there is no offer.
    static void AdsShowingOnStage(StageId stageId, const StartStageFunc& startStageFunc);

    VorRankingModeUI();
    ~VorRankingModeUI() override;

    void Init() override;
    void Close(bool immediate = false) override;
    void LocalizeDynamic() override;
    void OnBackButton() override;
    void OnAccountUpdated(const VorAccount* prevAccount) override;

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    struct LeaderBoardCache {
        /// A request is under way.
        bool Reloading;
        /// A whole leaderboard came, and no request has failed since.
        bool DataLoaded;
        /// 0 when it is stale.
        int LastUpdateTime;
        /// The best first.
        std::vector<SortedEntry> Globals;
    };

    void BindButtons();
    void OnDifficultyButton(int change);
    void OnChangePlayerButton(int dir, const std::string& nextShape);
    void SetAccountInfo();

    void FillBackgroundList();
    void OnBackgroundButton(const std::string& asset);
    void SelectBackground(const std::string& asset);

    void UpdateSeasonInfo();
    void SetSeasonTime();
    Flint::Routine WatchSeason();

    void OnStartButton();
    void StartStage(const std::string& videoAdsId);
    void OnShopButton();
    void OnSeasonRewardButton();
    void OnHallOfFameButton();

    // The leaderboard, in VorRankingModeUILeaderBoard.cpp

    static void ReloadLeaderBoard(const C_LeaderBoard& request);
    static void OnLeaderBoardSuccess(StageDifficulty difficulty, const S_LeaderBoard& reply);
    static void OnLeaderBoardError(StageDifficulty difficulty, int error);
    static void SetCharacterIcon(const ObjectRef& parent, const SortedEntry& entry);

    void RefreshLeaderBoard();
    void UpdateScrollView();
    void AttachRow(const SortedEntry& entry, bool top);
    Flint::Routine WatchMargins();
    void LoadAdditionalRank(bool top);
    void AddAdditionalRanks(const LeaderBoardData& data, bool top);

    static inline std::map<StageDifficulty, LeaderBoardCache> mLeaderBoardCache;
    /// Pictures' addresses by account id. Only the player's own is ever known.
    static inline std::map<std::string, std::string> mThumbnails;

    StageDifficulty mSelectedDifficulty = Ranking::First;
    /// Whose rows the list holds. It lags behind the selected one while that loads.
    StageDifficulty mShownDifficulty = StageDifficulty::None;
    std::optional<DifficultyStrip> mDifficultyStrip;
    std::optional<VorRankingScrollView> mLeaderBoardScroll;
    /// By account id.
    std::map<std::string, ObjectRef> mScrollItems;
    /// Grows with each further request.
    int mLoadingRange = 10;

    EquipmentData mEquipment;
    std::unique_ptr<VorModelViewer> mModelViewer;
    std::optional<VorScrollView> mBgScroll;
    std::map<std::string, ObjectRef> mBgItems;
    std::string mSelectedBgAsset;

    /// Never cleared: any start closes the screen.
    bool mStarting = false;
    /// The season's end has been noticed.
    bool mRefreshSeason = false;
};

} // namespace Vorlane

#pragma once

#include "app/model/Payloads.h"
#include "ui/framework/VorUIBase.h"
#include "ui/play/DifficultyStrip.h"

#include <map>

namespace Vorlane {

class VorModelViewer;

/// The hall of fame: the best three of each of the last five seasons, standing crowned as they looked in their runs.
/// The ranking screen opens it and hands it all that it shows.
class VorRankingSeasonUI : public VorUIBase {
public:
    static constexpr int Places = 3;

    VorRankingSeasonUI();
    ~VorRankingSeasonUI() override;

    /// Before the first frame. The oldest season comes first, and the last one, which is still running, is not shown.
    void SetSeasonData(std::vector<SeasonData> seasons, StageDifficulty difficulty);

    void Init() override;

protected:
    void OnStart() override;

private:
    void OnDifficultyButton(int change);
    void FillSeasonList();
    void SelectSeason(int index);
    void RefreshSeasonList();
    void ShowSelectedSeasonRankers();
    /// From 1. An empty place is hidden.
    void ShowPlace(int place, const std::optional<RankItem>& item);

    std::vector<SeasonData> mSeasons;
    StageDifficulty mSelectedDifficulty{};
    /// An index of `mSeasons`, as are the keys of the buttons.
    int mSelectedSeason = 0;
    std::map<int, ObjectRef> mSeasonItems;
    std::optional<DifficultyStrip> mDifficultyStrip;
    std::array<std::unique_ptr<VorModelViewer>, Places> mModelViewer;
};

} // namespace Vorlane

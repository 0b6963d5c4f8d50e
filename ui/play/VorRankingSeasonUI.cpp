/*
 * Shows the best three of one finished season on a podium, for one difficulty at a time.
 * SetSeasonData must come before OnStart, which sets up the strip and the model viewers, fills the
 * season list and draws the newest finished season. A press on a season or on the strip changes
 * mSelectedSeason or mSelectedDifficulty, and both paths end in ShowSelectedSeasonRankers. It
 * draws from the data that the screen already holds, so nothing is requested from the server.
 */
#include "ui/play/VorRankingSeasonUI.h"

#include "app/VorString.h"
#include "app/model/VorGameDataExtention.h"
#include "foundation/KOptional.h"
#include "foundation/KUtil.h"
#include "presentation/VorAssets.h"
#include "presentation/viewer/VorModelViewer.h"
#include "stage/player/VorPlayer.h"
#include "ui/play/VorRankingModeUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr int SeasonUnits = 5;
constexpr std::array Crowns = {"Crown_Gold", "Crown_Silver", "Crown_Bronze"};

// Falls back on the default gun when the game data has no row for the gun of the record.
Row<VorGameData::GunDataT> GunOf(const StageRecord& record) {
    const auto& guns = Vor::GameData->GunData;
    const Row<VorGameData::GunDataT> gun = guns.Get(record.GunId);
    return gun ? gun : VorGameDataExtention::GetGunData(guns, VorGameData::DefaultGunKey, 1);
}

} // namespace

// Defaulted here and not in the header, because unique_ptr needs the whole VorModelViewer to
// destroy it and the header only declares it.
VorRankingSeasonUI::VorRankingSeasonUI() = default;
VorRankingSeasonUI::~VorRankingSeasonUI() = default;

void VorRankingSeasonUI::SetSeasonData(std::vector<SeasonData> seasons, StageDifficulty difficulty) {
    mSeasons = std::move(seasons);
    mSelectedDifficulty = difficulty;
}

void VorRankingSeasonUI::Init() {
    VorUIUtil::AdjustAnchorsToSafeArea(Object());
}

void VorRankingSeasonUI::OnStart() {
    ButtonAction("Anchor_Left/Navigation/Back", Bind(this, &VorRankingSeasonUI::OnBackButton));
    mDifficultyStrip.emplace(*this, "Background", Bind(this, &VorRankingSeasonUI::OnDifficultyButton));
    mDifficultyStrip->Show(mSelectedDifficulty);
    for (int place = 1; place <= Places; ++place) {
        auto& viewer = mModelViewer[place - 1];
        viewer = std::make_unique<VorModelViewer>(Object().Find(fmt::format("Rank_{0}/Character_Model", place)));
        viewer->ChangeInstantly = true;
    }
    FillSeasonList();
    RefreshSeasonList();
}

void VorRankingSeasonUI::OnDifficultyButton(int change) {
    Vor::Assets->UISound1.Play();
    mSelectedDifficulty = Ranking::GetPrevNext(mSelectedDifficulty, change);
    Unwrap(mDifficultyStrip).Show(mSelectedDifficulty);
    ShowSelectedSeasonRankers();
}

void VorRankingSeasonUI::FillSeasonList() {
    // The cast comes before the subtraction, as an unsigned size below 2 would wrap round. With
    // seven seasons this gives 5, and units 5 down to 1 get the indexes 5 down to 1. With three it
    // gives 1, so units 5 and 4 are filled and the other three hidden.
    const int lastFinished = int(mSeasons.size()) - 2;
    mSelectedSeason = lastFinished;
    for (int age = 0; age < SeasonUnits; ++age) {
        const int index = lastFinished - age;
        const ObjectRef unit = Object().Find(fmt::format("Anchor_Right/SeasonList/Season_Unit_{}", SeasonUnits - age));
        unit->SetActive(index >= 0);
        if (index < 0) continue;
        SetLabel(unit, "Label", Vor::String->Get("Ranking_Season_Text", "season", mSeasons[index].SeasonNum));
        ButtonAction(unit, "", Bind(this, &VorRankingSeasonUI::SelectSeason, index));
        mSeasonItems[index] = unit;
    }
}

void VorRankingSeasonUI::SelectSeason(int index) {
    mSelectedSeason = index;
    RefreshSeasonList();
}

void VorRankingSeasonUI::RefreshSeasonList() {
    for (const auto& [index, unit] : mSeasonItems)
        unit->Find("Select_Effect")->SetActive(index == mSelectedSeason);
    ShowSelectedSeasonRankers();
}

void VorRankingSeasonUI::ShowSelectedSeasonRankers() {
    const auto& podiums = mSeasons.at(mSelectedSeason).Rankers;
    if (!podiums.contains(mSelectedDifficulty)) return;
    const auto rankers = podiums.Get(mSelectedDifficulty);
    // Runs through every place even when fewer players have ranked, since ShowPlace also hides a
    // unit that the previous selection had filled.
    for (int place = 1; place <= Places; ++place)
        ShowPlace(place, KUtil::GetAtSafe(rankers, place - 1));
}

void VorRankingSeasonUI::ShowPlace(int place, const std::optional<RankItem>& item) {
    const ObjectRef unit = Object().Find(fmt::format("Rank_{0}", place));
    VorModelViewer& viewer = *mModelViewer[place - 1];
    // Cleared ahead of both early returns, so that neither an empty place nor a record without a
    // shape keeps the model of the previous selection.
    viewer.ClearPlayer();
    unit->SetActive(item.has_value());
    if (!item) return;

    VorRankingModeUI::SetRankItem(unit->Find("Ranking Unit"), /*accountId=*/{}, place, *item);
    const StageRecord& record = item->Record;
    // Without a shape the place keeps its rank unit but has no model.
    if (record.ShapeId.empty()) return;
    const Ref<VorPlayer> champion =
        viewer.SetPlayer(record.ShapeId, 0, GunOf(record), /*forceReplace=*/true, &record.PartsColor);
    if (champion) champion->EnableRankingCrown(Crowns[place - 1]);
}

} // namespace Vorlane

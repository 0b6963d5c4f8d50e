// The offer, before a stage, of a bonus for watching an ad.

#include "ui/play/VorRankingModeUI.h"

#include "app/VorString.h"
#include "app/platform/VorAdvertisement.h"
#include "engine/core/Text.h"
#include "foundation/KRandom.h"
#include "presentation/VorAssets.h"
#include "ui/VorMainUI.h"
#include "ui/play/VorPopupUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using Bonus = VorGameData::StageVideoAdsT;

constexpr float LobbyFadeSec = 1;

/// `ids` stand between commas; none allows all.
RowList<Bonus> Candidates(std::string_view ids) {
    RowList<Bonus> candidates = Vor::GameData->StageVideoAds;
    if (ids.empty()) return candidates;
    const std::vector<std::string_view> allowed = Text::Split(ids, ',');
    // Ids are trimmed, so "a, c" over the bonuses a, b and c leaves a and c; an id that matches no
    // bonus has no effect.
    std::erase_if(candidates, [&](const Row<Bonus>& bonus) {
        return std::ranges::none_of(allowed, [&](std::string_view id) { return Text::Trim(id) == bonus->id; });
    });
    return candidates;
}

/// Null when there is no offer this time.
Row<Bonus> DrawBonus(StageId stageId) {
    const std::string condition =
        KEnum::Name(stageId.Type()) + "_" + KEnum::Name(stageId.GetDifficulty(*Vor::GameData));
    // Two draws follow each other: first whether to offer at all, by the row for this stage type
    // and difficulty, then which of the allowed bonuses, by their ratios. No row, a failed first
    // draw or an empty list all end in null.
    const auto chance = Vor::GameData->StageVideoPopupRatio.Get(condition);
    if (!chance || !KRandom::Test(chance->ratio)) return nullptr;
    const RowList<Bonus> candidates = Candidates(chance->id);
    return candidates.empty() ? nullptr : KRandom::Select(candidates, &Bonus::ratio);
}

void PlayAd(const std::string& bonusId, const VorRankingModeUI::StartStageFunc& start) {
    if (!Vor::Stage) Vor::MainUI->LobbyBgm().Fade(LobbyFadeSec, 0);
    // Each outcome leads to start, so a failed ad costs the bonus but not the stage. The id and
    // the function are captured by value because the answer may come after PlayAd has returned.
    VorAdvertisement::StartAds(AdvertiseZone::stage_prepare, [bonusId, start](bool watched) {
        if (watched) return start(bonusId);
        const std::string message = Vor::String->GetOptional("System_AdsNotAvailable");
        if (message.empty()) return start({});
        VorPopupUI::MsgBox(message, [start] { start({}); });
    });
}

} // namespace

void VorRankingModeUI::AdsShowingOnStage(StageId stageId, const StartStageFunc& startStageFunc) {
    const Row<Bonus> bonus = DrawBonus(stageId);
    if (!bonus) return startStageFunc({});
    Vor::Assets->UISound1.Play();
    // Both answers hold their own copy of startStageFunc, as the caller's object may be gone by
    // the time the popup is answered.
    VorPopupUI::VideoAds(*bonus, std::bind_front(PlayAd, bonus->id, startStageFunc),
                         [startStageFunc] { startStageFunc({}); });
}

} // namespace Vorlane

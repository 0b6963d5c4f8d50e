/*
 * Moves a row of difficulty titles sideways and switches the backdrop to match. The arrows only
 * report -1 or 1 to the owner's callback, and nothing here moves until Show is called. Show sets
 * the backdrop and the arrows at once, then lets the titles glide to their place.
 */
#include "ui/play/DifficultyStrip.h"

#include "app/model/StageId.h"
#include "engine/widgets/Button.h"
#include "foundation/KMath.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/EmptyBehaviour.h"
#include "presentation/VorAssets.h"
#include "ui/framework/VorUIBase.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr float TitleSpacing = 280;
constexpr float SlideSec = 0.3f;

} // namespace

DifficultyStrip::DifficultyStrip(Behaviour& screen, std::string_view backdrops, const std::function<void(int)>& onArrow)
    : mBase(screen.Object().Find("Select_Difficulty")),
      mDifficultyScroll(mBase->Find("ScrollView/Content")),
      mSlider(mDifficultyScroll->Add<EmptyBehaviour>()),
      mRankListBackgroundRadio(screen.Object().Find(backdrops),
                               {"Background_Diehard", "Background_Nightmare", "Background_Legendary"}) {
    VorUIBase::ButtonAction(mBase, "Button_Arrow_L", [onArrow] { onArrow(-1); });
    VorUIBase::ButtonAction(mBase, "Button_Arrow_R", [onArrow] { onArrow(1); });
}

void DifficultyStrip::Show(StageDifficulty difficulty) {
    const int index = Ranking::GetIndex(difficulty);
    mRankListBackgroundRadio.Change(index);
    mBase->Find<Button>("Button_Arrow_L")->SetInteractable(difficulty != Ranking::First);
    mBase->Find<Button>("Button_Arrow_R")->SetInteractable(difficulty != Ranking::Last);

    // The slide begins where the titles stand now, so a call in the middle of a slide carries on
    // without a jump. Index 2 gives a target of -560.
    const float from = mDifficultyScroll->LocalPosition().x;
    const float to = float(index) * -TitleSpacing;
    // This comes before the early return, or a slide still running would pull the titles off a
    // target they already stand on.
    mSlider->StopAllRoutines();
    if (from == to) return;
    KExtenstion::FloatLerp(mSlider, 0, 1, SlideSec, [titles = mDifficultyScroll, from, to](float f) {
        KExtenstion::SetLocalX(titles, KMath::Lerp(from, to, Vor::Assets->StageViewScroll.Evaluate(f)));
    });
}

} // namespace Vorlane

/*
 * Hands out the clip names of a combo, one per call. GetComboAnimName draws a sequence through
 * ChooseCombo when none is under way, steps through it and clears it after the last clip, so that
 * the next call draws again.
 */
#include "stage/player/VorComboAnimSet.h"

#include "engine/animation/ClipState.h"
#include "engine/core/Log.h"
#include "foundation/KRandom.h"
#include "stage/VorStage.h"
#include "stage/VorStageStat.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

VorComboAnimSet::VorComboAnimSet(const ClipGroups& clips) {
    // Without game data the sets stay empty, and GetComboAnimName returns an empty name.
    if (!Vor::GameData) return;
    mComboData = Vor::GameData->ComboAnim;
    mNormalComboSet = clips.SequencesStartingWith("combo_n");
    mSpecialComboSet = clips.SequencesStartingWith("combo_s");
    if (mNormalComboSet.empty() && mSpecialComboSet.empty()) Log::Warning("Animation has no combo set");
}

int VorComboAnimSet::ChainKill() const {
    constexpr int ShowingOff = 50;
    if (mOverrideComboChainKill > 0) return mOverrideComboChainKill;
    return Vor::Stage ? Vor::Stage->Stat().ChainKill() : ShowingOff;
}

ClipGroups::Group VorComboAnimSet::ChooseCombo() const {
    // Takes the last row that the chain has reached, which relies on rows in ascending order: with
    // rows at 0, 10 and 30, a chain of 12 gets the row at 10.
    const auto row = std::find_if(mComboData.rbegin(), mComboData.rend(), [chain = ChainKill()](const auto& candidate) {
        return candidate->chainKill <= chain;
    });
    if (row == mComboData.rend()) return {};
    // The first weight is what remains for no combo: 0.3 normal and 0.1 special leave 0.6.
    const float weights[] = {1 - (*row)->normal - (*row)->special, (*row)->normal, (*row)->special};
    switch (KRandom::Select(weights)) {
    case 1: return KRandom::SelectAny(mNormalComboSet);
    case 2: return KRandom::SelectAny(mSpecialComboSet);
    default: return {};
    }
}

std::string VorComboAnimSet::GetComboAnimName() {
    if (mCurrentCombo.empty()) mCurrentCombo = ChooseCombo();
    // No combo was drawn; the next call tries again.
    if (mCurrentCombo.empty()) return {};
    std::string name = mCurrentCombo[mCurrentIndex]->Name();
    if (++mCurrentIndex == mCurrentCombo.size()) ResetCombo();
    return name;
}

void VorComboAnimSet::ResetCombo() {
    mCurrentCombo.clear();
    mCurrentIndex = 0;
}

std::vector<std::string> VorComboAnimSet::GetSpecialAnimCombo() const {
    std::vector<std::string> names;
    for (const Ref<ClipState>& clip : KRandom::SelectAny(mSpecialComboSet))
        names.push_back(clip->Name());
    return names;
}

} // namespace Vorlane

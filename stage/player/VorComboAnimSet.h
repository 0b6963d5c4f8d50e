#pragma once

#include "app/model/VorGameData.h"
#include "stage/player/ClipGroups.h"

namespace Vorlane {

/// A character's combos: runs of clips that take the place of plain shots, one clip a shot. The longer the chain of
/// kills, the likelier one is to start. The character's animation owns it and asks it before each shot.
class VorComboAnimSet {
public:
    explicit VorComboAnimSet(const ClipGroups& clips);

    /// This shot's clip, perhaps the first of a new combo; empty for a plain shot.
    std::string GetComboAnimName();
    bool NextIsComboLast() const { return mCurrentIndex + 1 == mCurrentCombo.size(); }
    void ResetCombo();
    /// All the clips of any special combo; none when the character has no such combo.
    std::vector<std::string> GetSpecialAnimCombo() const;
    /// Above 0, it counts in place of the stage's chain.
    void SetChainKillOverride(int count) { mOverrideComboChainKill = count; }

private:
    int ChainKill() const;
    ClipGroups::Group ChooseCombo() const;

    std::vector<ClipGroups::Group> mNormalComboSet;
    std::vector<ClipGroups::Group> mSpecialComboSet;
    RowList<VorGameData::ComboAnimT> mComboData;
    ClipGroups::Group mCurrentCombo;
    size_t mCurrentIndex = 0;
    int mOverrideComboChainKill = 0;
};

} // namespace Vorlane

#pragma once

#include "app/model/DataEnums.h"
#include "ui/framework/VorRadioUI.h"

namespace Vorlane {

/// The sliding titles of the three ranking difficulties between two arrows, at "Select_Difficulty" of a screen, with a
/// backdrop for each. The screen owns it, and decides what an arrow does.
class DifficultyStrip {
public:
    /// `backdrops` is the path of the backdrops' parent. `onArrow` gets -1 or 1.
    DifficultyStrip(Flint::Behaviour& screen, std::string_view backdrops,
                    const std::function<void(int change)>& onArrow);

    void Show(StageDifficulty difficulty);

private:
    Flint::Ref<Flint::SceneObject> mBase;
    Flint::Ref<Flint::SceneObject> mDifficultyScroll;
    /// Runs the slide, so that a new one can stop it.
    Flint::Ref<Flint::Behaviour> mSlider;
    VorRadioUI mRankListBackgroundRadio;
};

} // namespace Vorlane

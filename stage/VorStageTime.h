#pragma once

#include "app/Vor.h"

namespace Flint {
class Label;
}

namespace Vorlane {

/// The stage's two clocks, and the HUD's. Play time counts towards the limit and stands still whenever the player
/// cannot play; total time always runs.
class VorStageTime {
public:
    /// The label swells and reddens through this many last seconds.
    static constexpr float StageEndHighlight = 10;
    static constexpr int NoLimit = 100000;

    explicit VorStageTime(VorStage& stage);

    void Update(float deltaTime);

    float Elapsed() const { return mElapsed; }
    float TotalElapsed() const { return mTotalElapsed; }
    float Remain() const { return mStageEndTime - mElapsed; }
    bool Finished() const { return mTimeLimited && Remain() < 0; }

private:
    bool StandsStill() const;
    void UpdateLabel() const;
    /// Leaves the label alone while its text stays the same.
    void SetLabelText(std::string text) const;

    VorStage& mStage;
    int mStageEndTime = NoLimit;
    bool mTimeLimited = false;
    float mElapsed = 0;
    float mTotalElapsed = 0;
    Flint::Ref<Flint::Label> mTimeUI;
};

} // namespace Vorlane

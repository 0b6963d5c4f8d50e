#pragma once

#include "app/Vor.h"
#include "app/model/DataEnums.h"
#include "engine/core/Event.h"

namespace Vorlane {

/// Decides each frame whether the run has succeeded and whether it is over, and then finishes the stage. A goal of
/// points, skill shots or rescues can be met and lost again; what counts is how it stands at the end.
class VorStageGoal {
public:
    /// Raised once, in the first frame in which the goal is met.
    Flint::Event<> OnSuccesssEvent;

    explicit VorStageGoal(VorStage& stage);

    /// A value that is no number counts as 0.
    void Init(StageGoalType type, std::string value);
    void Update();
    void Revive() { mFinished = mSucceeded = false; }

    StageGoalType Type() const { return mType; }
    int GoalIntValue() const { return mIntValue; }
    /// The figure that is measured against the goal's value; 0 for goals without one.
    int GetCurrentValue() const;

private:
    void Evaluate();

    VorStage& mStage;
    StageGoalType mType = StageGoalType::None;
    std::string mValue;
    int mIntValue = 0;
    bool mFinished = false;
    bool mSucceeded = false;
};

} // namespace Vorlane

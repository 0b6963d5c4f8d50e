/*
 * Counts the steps due in each frame and carries the remainder over.
 */
#include "engine/host/StepClock.h"

#include "engine/scene/Scene.h"

#include <cmath>

namespace Flint {

int StepClock::Gain(std::chrono::duration<double> elapsed) {
    mOwed += std::max(elapsed.count(), 0.0) / Scene::FixedFrameTime;
    // With 0.8 owed, 1.05 rounds down to one step, leaving -0.2.
    const int steps = static_cast<int>(std::floor(mOwed + Slack));
    if (steps > MostSteps) {
        mOwed = 0;
        return MostSteps;
    }
    mOwed -= steps;
    return steps;
}

} // namespace Flint

#pragma once

#include "engine/widgets/Tween.h"

namespace Vorlane {

/// Drives all tweens on and below its object from one looping clock, with a pause before and after, so that they
/// stay in step.
class VorTweenSync : public Flint::Behaviour {
public:
    float Duration = 1;
    float PreDelay = 0;
    float PostDelay = 0;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::vector<Flint::Ref<Flint::Tween>> mTweeners;
    float mTime = 0;

    FLINT_BEHAVIOUR(VorTweenSync, Flint::Behaviour, Duration, PreDelay, PostDelay)
};

} // namespace Vorlane

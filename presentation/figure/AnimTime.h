#pragma once

#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Holds the animator on its object at one moment of one clip, for figures that stand in a scene like statues.
class AnimTime : public Flint::Behaviour {
public:
    /// From 0, the clip's start, to 1, its end.
    float Time = 0;
    std::string Name;

private:
    void OnUpdate() override;

    FLINT_BEHAVIOUR(AnimTime, Flint::Behaviour, Time, Name)
};

} // namespace Vorlane

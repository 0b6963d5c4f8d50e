#pragma once

#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Keeps its object upright: after every frame's updates it looks along its own forward direction with the world's up,
/// so that nothing that turned it leaves it rolled. Templates place it; it lives as long as its object.
class VorCameraStabilizer : public Flint::Behaviour {
    void OnLateUpdate() override;

    FLINT_BEHAVIOUR(VorCameraStabilizer, Flint::Behaviour)
};

} // namespace Vorlane

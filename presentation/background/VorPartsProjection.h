#pragma once

#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Marks an object of a character whose renderer casts an image on the ground.
class VorPartsProjection : public Flint::Behaviour {
    FLINT_BEHAVIOUR(VorPartsProjection, Flint::Behaviour)
};

} // namespace Vorlane

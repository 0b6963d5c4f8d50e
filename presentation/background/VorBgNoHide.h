#pragma once

#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Marks a direct child of a background that stays when the bullet cylinder hides the props.
class VorBgNoHide : public Flint::Behaviour {
    FLINT_BEHAVIOUR(VorBgNoHide, Flint::Behaviour)
};

} // namespace Vorlane

#pragma once

#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Says how colourful a piece of armour is while it flies off: the broken piece's material takes `SaturatePower`. It is
/// data only, read when the piece breaks.
class VorPartsDesaturate : public Flint::Behaviour {
public:
    float SaturatePower = 4;

    FLINT_BEHAVIOUR(VorPartsDesaturate, Flint::Behaviour, SaturatePower)
};

} // namespace Vorlane

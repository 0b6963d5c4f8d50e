#pragma once

#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Does nothing but host delayed calls and tweens, on an object that has no behaviour of its own for them.
class EmptyBehaviour : public Flint::Behaviour {};

} // namespace Vorlane

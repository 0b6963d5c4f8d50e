/*
 * Registers a behaviour that holds data and runs no code.
 */
#include "presentation/background/VorBgPartsCombiner.h"

#include "engine/scene/BehaviourType.h"

namespace Vorlane {

FLINT_REGISTER(VorBgPartsCombiner);

} // namespace Vorlane

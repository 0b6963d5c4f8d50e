/*
 * Registers this behaviour's type with the engine, using the fields its header lists.
 */
#include "presentation/figure/VorPartsCombiner.h"

#include "engine/scene/BehaviourType.h"

namespace Vorlane {

FLINT_REGISTER(VorPartsCombiner);

} // namespace Vorlane

/*
 * Registers the type, so that the engine knows its one tunable value.
 */
#include "presentation/figure/VorPartsDesaturate.h"

#include "engine/scene/BehaviourType.h"

namespace Vorlane {

FLINT_REGISTER(VorPartsDesaturate);

} // namespace Vorlane

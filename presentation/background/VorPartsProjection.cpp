/*
 * Registers the marker behaviour, which has no logic of its own.
 */
#include "presentation/background/VorPartsProjection.h"

#include "engine/scene/BehaviourType.h"

namespace Vorlane {

FLINT_REGISTER(VorPartsProjection);

} // namespace Vorlane

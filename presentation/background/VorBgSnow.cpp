/*
 * Registers a background that keeps the default reactions of VorBgBase.
 */
#include "presentation/background/VorBgSnow.h"

#include "engine/scene/BehaviourType.h"

namespace Vorlane {

FLINT_REGISTER(VorBgSnow);

} // namespace Vorlane

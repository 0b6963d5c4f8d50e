/*
 * Registers the marker that VorBackground::SetPropVisible looks for on each prop.
 */
#include "presentation/background/VorBgNoHide.h"

#include "engine/scene/BehaviourType.h"

namespace Vorlane {

FLINT_REGISTER(VorBgNoHide);

} // namespace Vorlane

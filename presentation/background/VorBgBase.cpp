/*
 * Looks for the light projection on the background's own object; a background without one gives an
 * empty reference, which VorBackground allows for.
 */
#include "presentation/background/VorBgBase.h"

#include "engine/scene/BehaviourType.h"
#include "presentation/background/VorLightProjection.h"

namespace Vorlane {

using namespace Flint;

FLINT_REGISTER(VorBgBase);

Ref<VorLightProjection> VorBgBase::GetLightProjection() {
    return Object().Get<VorLightProjection>();
}

} // namespace Vorlane

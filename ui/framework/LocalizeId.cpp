/*
 * Registers LocalizeId with the engine; the component holds data and no logic.
 */
#include "ui/framework/LocalizeId.h"

#include "engine/scene/BehaviourType.h"

namespace Vorlane {

FLINT_REGISTER(LocalizeId);

} // namespace Vorlane

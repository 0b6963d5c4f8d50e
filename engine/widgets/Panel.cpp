/*
 * Settles a panel's depth by asking outwards, panel by panel, until one has its own; 0 if none
 * has.
 */
#include "engine/widgets/Panel.h"

#include "engine/scene/BehaviourType.h"

namespace Flint {

FLINT_REGISTER(Panel);

int Panel::EffectiveDepth() const {
    if (Depth) return *Depth;
    const Ref<SceneObject> parent = Object().Parent();
    const Ref<Panel> outer = parent ? parent->GetInParents<Panel>() : nullptr;
    return outer ? outer->EffectiveDepth() : 0;
}

} // namespace Flint

/*
 * Poses the object's animator anew on each update, at the fraction Time of the clip called Name.
 */
#include "presentation/figure/AnimTime.h"

#include "engine/animation/Animator.h"
#include "engine/scene/BehaviourType.h"

namespace Vorlane {

using namespace Flint;

FLINT_REGISTER(AnimTime);

void AnimTime::OnUpdate() {
    const Ref<Animator> animator = Object().Get<Animator>();
    const Ref<ClipState> state = animator ? animator->State(Name) : nullptr;
    if (!state) return;
    state->Enabled = true;
    state->Weight = 1;
    // With no speed, the clip does not run on between updates.
    state->SetNormalizedSpeed(0);
    state->SetNormalizedTime(Time);
    animator->Sample();
}

} // namespace Vorlane

/*
 * Routes the animator's clip events by name to OnDead, OnFire or OnSkill, of which the last also
 * gets the event's value.
 */
#include "stage/player/VorAnimEvent.h"

#include "engine/animation/Animator.h"

using namespace Flint;

namespace Vorlane {

void VorAnimEvent::OnCreate() {
    Object().Get<Animator>()->OnEvent.Add([self = Ref(this)](const ClipEvent& event) {
        if (!self) return;
        if (event.name == "OnDead") self->OnDead();
        if (event.name == "OnFire") self->OnFire();
        if (event.name == "OnSkill") self->OnSkill(event.value);
    });
}

} // namespace Vorlane

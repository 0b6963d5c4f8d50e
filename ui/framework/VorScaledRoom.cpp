/*
 * Swaps the label's size between its own and Room, depending on the object's scale.
 */
#include "ui/framework/VorScaledRoom.h"

#include "engine/scene/BehaviourType.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"

namespace Vorlane {

using namespace Flint;

FLINT_REGISTER(VorScaledRoom);

void VorScaledRoom::OnCreate() {
    mOwnRoom = Object().Get<Label>()->Size;
}

void VorScaledRoom::OnLateUpdate() {
    const Ref<Label> label = Object().Get<Label>();
    const Vec2 room = Object().LocalScale().x > 1 ? Room : mOwnRoom;
    // Written only on a change, so the label is not touched every frame.
    if (label->Size != room) label->Size = room;
}

} // namespace Vorlane

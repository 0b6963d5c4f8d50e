/*
 * Late in the frame, rebuilds the object's rotation from its forward direction alone, which
 * discards any roll.
 */
#include "stage/camera/VorCameraStabilizer.h"

#include "engine/core/Math.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/SceneObject.h"

namespace Vorlane {

FLINT_REGISTER(VorCameraStabilizer);

void VorCameraStabilizer::OnLateUpdate() {
    Object().SetRotation(Flint::LookRotation(Object().Forward()));
}

} // namespace Vorlane

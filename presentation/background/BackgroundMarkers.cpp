/*
 * Looks up the marker objects by name and copies their positions and scales, so that these outlive
 * the markers. The camera is kept by reference instead.
 */
#include "presentation/background/BackgroundMarkers.h"

#include "engine/render/Camera.h"

namespace Vorlane {

using namespace Flint;

BackgroundMarkers BackgroundMarkers::Read(SceneObject& dummies) {
    BackgroundMarkers markers;
    if (const Ref<SceneObject> camera = dummies.TryFind("Camera")) markers.View = camera->Get<Camera>();
    if (const Ref<SceneObject> player = dummies.TryFind("Player")) markers.PlayerPos = player->Position();
    for (int i = 0; i < MaxSlots; ++i) {
        // Point and scale are added together, so both lists share an index. Spawn_0 and Spawn_2
        // without Spawn_1 become entries 0 and 1.
        if (const Ref<SceneObject> spawn = dummies.TryFind(fmt::format("Spawn_{}", i))) {
            markers.SpawnPoints.push_back(spawn->Position());
            markers.SpawnScales.push_back(spawn->LocalScale());
        }
        if (const Ref<SceneObject> outside = dummies.TryFind(fmt::format("Outside_{}", i)))
            markers.OutsidePoints.push_back(outside->Position());
    }
    if (markers.OutsidePoints.empty()) markers.OutsidePoints = markers.SpawnPoints;
    return markers;
}

} // namespace Vorlane

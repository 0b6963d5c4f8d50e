#pragma once

#include "engine/scene/SceneObject.h"

namespace Flint {
class Camera;
}

namespace Vorlane {

/// What the children of a background's "Dummies" say about the field, in world positions.
struct BackgroundMarkers {
    /// Markers are numbered from 0 up to this; gaps in the numbers are closed.
    static constexpr int MaxSlots = 10;

    /// Goes with the markers at the end of the frame.
    Flint::Ref<Flint::Camera> View;
    std::vector<Flint::Vec3> SpawnPoints;
    std::vector<Flint::Vec3> SpawnScales;
    /// The spawn points, when there are no markers of this kind.
    std::vector<Flint::Vec3> OutsidePoints;
    std::optional<Flint::Vec3> PlayerPos;

    static BackgroundMarkers Read(Flint::SceneObject& dummies);
};

} // namespace Vorlane

#pragma once

#include "app/Vor.h"
#include "engine/scene/SceneObject.h"

#include <optional>

namespace Flint {
class Camera;
}

namespace Vorlane {

/// Where things stand in the field: each slot, the point outside from which it is entered, and the player. There is a
/// built-in layout and one for boss fights; a background's markers may bring their own. It also keeps the two objects
/// under which NPCs and passing effects hang, and the camera's resting view.
class VorSceneData {
public:
    static inline Flint::Ref<Flint::SceneObject> NpcContainer;
    static inline Flint::Ref<Flint::SceneObject> Transient;
    static inline Flint::Vec3 ViewCameraPos;
    static inline Flint::Quat ViewCameraRot;
    static inline float ViewCameraNearDist = 0;
    static inline float ViewCameraFarDist = 0;

    static void Init();
    /// Back to the built-in layout and the resting view, for a new stage.
    static void Reset();
    static void RestView(Flint::Camera& camera);
    /// Destroys all passing effects.
    static void ResetTransient();

    /// Past the end of the layout, the origin and a scale of one.
    static Flint::Vec3 GetSpawnPoint(int index);
    static Flint::Vec3 GetOutsidePoint(int index);
    static Flint::Vec3 GetSpawnScale(int index);
    static Flint::Vec3 PlayerPos() { return mOverridedPlayerPos; }

    static void OverrideSpawnPoints(std::vector<Flint::Vec3> points) { mOverridedSpawnPoint = std::move(points); }
    static void OverrideOutsidePoints(std::vector<Flint::Vec3> points) { mOverridedOutsidePoint = std::move(points); }
    static void OverrideSpawnScales(std::vector<Flint::Vec3> scales) { mOverridedSpawnScale = std::move(scales); }
    static void OverridePlayerPos(Flint::Vec3 position) { mOverridedPlayerPos = position; }
    /// The boss fight's layout, or the built-in one. Scales stay as they are.
    static void OverrideVersusMode(bool enabled);
    /// Changes the boss fight's layout for as long as the game runs.
    static void MoveVersusSpawnPoint(int index, float x, float z);

private:
    using Points = std::optional<std::vector<Flint::Vec3>>;

    static inline Points mOverridedSpawnPoint;
    static inline Points mOverridedOutsidePoint;
    static inline Points mOverridedSpawnScale;
    static inline Flint::Vec3 mOverridedPlayerPos;
};

namespace VorSceneDataExt {

/// Makes an object go with the stage. Its local pose stays.
inline void SetTransient(const Flint::Ref<Flint::SceneObject>& object) {
    object->SetParent(VorSceneData::Transient);
}

} // namespace VorSceneDataExt
} // namespace Vorlane

/*
 * Answers where slots, entry points and the player are, from static tables that an override can
 * replace. Init must run once the main camera stands in its resting view, since Reset and RestView
 * bring back what it stored. Reset then drops the overrides before a stage brings its own.
 */
#include "stage/VorSceneData.h"

#include "engine/render/Camera.h"
#include "stage/camera/CameraFovUtil.h"

using namespace Flint;

namespace Vorlane {
namespace {

// Slots 0 to 2 are on the left and 3 to 5 on the right, each side from the front to the back.
const std::vector<Vec3> mDefaultSpawnPoint = {{-2.57f, 0, -2.33f}, {-3.729f, 0, -0.358f}, {-3.59f, 0, 2.0f},
                                              {2.67f, 0, -2.29f},  {3.74f, 0, -0.52f},    {3.72f, 0, 2.02f}};
const std::vector<Vec3> mDefaultOutsidePoint = {{-3.73f, 0, -3.38f}, {-4.75f, 0, -0.46f}, {-5.48f, 0, 2.7f},
                                                {3.8f, 0, -3.26f},   {4.69f, 0, -0.65f},  {5.52f, 0, 2.72f}};
const Vec3 mDefaultPlayerPos;

// Not const, unlike its neighbours, because MoveVersusSpawnPoint edits it.
std::vector<Vec3> mVersusSpawnPoint = {{-2.953f, 0, -2.293f}, {-3.1f, 0, 0}, {-3.79f, 0, 1.93f},
                                       {1.12f, 0, -2.15f},    {3.1f, 0, 0},  {1.19f, 0, 2.08f}};
const std::vector<Vec3> mVersusOutsidePoint = {{-3.73f, 0, -3.38f}, {-4.75f, 0, -0.46f}, {-5.48f, 0, 2.7f},
                                               {2.05f, 0, -3.71f},  {4.69f, 0, -0.65f},  {5.52f, 0, 2.72f}};
// The same point as slot 1 of the versus layout.
const Vec3 mVersusPlayerPos{-3.1f, 0, 0};

// Negative indexes get the fallback too. std::ssize is signed, so the comparison with an int
// doesn't turn a negative one into a huge number.
Vec3 At(const std::vector<Vec3>& table, int index, Vec3 fallback = {}) {
    return index >= 0 && index < std::ssize(table) ? table[index] : fallback;
}

} // namespace

void VorSceneData::Init() {
    NpcContainer = SceneObject::Create("NpcContainer");
    Transient = SceneObject::Create("Transient");

    const Camera& camera = *Camera::Main();
    ViewCameraPos = camera.Object().Position();
    ViewCameraRot = camera.Object().Rotation();
    ViewCameraNearDist = camera.NearClip;
    ViewCameraFarDist = camera.FarClip;
}

void VorSceneData::Reset() {
    // Clears points and player position; the scales aren't part of that call and need their own
    // reset.
    OverrideVersusMode(false);
    mOverridedSpawnScale.reset();
    RestView(*Camera::Main());
}

void VorSceneData::RestView(Camera& camera) {
    camera.Object().SetPosition(ViewCameraPos);
    camera.Object().SetRotation(ViewCameraRot);
    camera.NearClip = ViewCameraNearDist;
    camera.FarClip = ViewCameraFarDist;
    camera.FieldOfView = CameraFovUtil::VertFov;
}

void VorSceneData::ResetTransient() {
    if (!Transient) return;
    // The children go with their parent, so a fresh, empty one has to take its place.
    Transient->Destroy();
    Transient = SceneObject::Create("Transient");
}

Vec3 VorSceneData::GetSpawnPoint(int index) {
    return At(mOverridedSpawnPoint ? *mOverridedSpawnPoint : mDefaultSpawnPoint, index);
}

Vec3 VorSceneData::GetOutsidePoint(int index) {
    return At(mOverridedOutsidePoint ? *mOverridedOutsidePoint : mDefaultOutsidePoint, index);
}

Vec3 VorSceneData::GetSpawnScale(int index) {
    return mOverridedSpawnScale ? At(*mOverridedSpawnScale, index, Vec3(1)) : Vec3(1);
}

void VorSceneData::MoveVersusSpawnPoint(int index, float x, float z) {
    // The override is a copy of the table, so it must be renewed after the edit. The comparison is
    // by value and has to come first, and a background's own layout is left alone.
    const bool inForce = mOverridedSpawnPoint == mVersusSpawnPoint;
    // An index outside 0 to 5 throws here, where the getters would fall back.
    Vec3& point = mVersusSpawnPoint.at(index);
    point = {x, point.y, z};
    if (inForce) mOverridedSpawnPoint = mVersusSpawnPoint;
}

void VorSceneData::OverrideVersusMode(bool enabled) {
    mOverridedSpawnPoint = enabled ? Points(mVersusSpawnPoint) : std::nullopt;
    mOverridedOutsidePoint = enabled ? Points(mVersusOutsidePoint) : std::nullopt;
    mOverridedPlayerPos = enabled ? mVersusPlayerPos : mDefaultPlayerPos;
}

} // namespace Vorlane

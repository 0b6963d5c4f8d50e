/*
 * Loads a background under a container object and passes the stage's events on to it and to its
 * light projection. Each load clears the old background, sets up the new one, applies its markers
 * to the camera, the scene data and the stage, and finally announces the player. Init has to come
 * first, since it creates the container. The stage may be empty, and then only the camera and the
 * outside points are taken over.
 */
#include "presentation/background/VorBackground.h"

#include "engine/scene/Templates.h"
#include "presentation/background/VorBgBase.h"
#include "presentation/background/VorBgNoHide.h"
#include "presentation/background/VorLightProjection.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/camera/CameraFovUtil.h"
#include "stage/player/VorPlayer.h"
#include "stage/spawning/VorSpawnList.h"

namespace Vorlane {

using namespace Flint;

namespace {

Ref<SceneObject> ObjectOf(const Ref<Behaviour>& character) {
    return character ? &character->Object() : nullptr;
}

/// Off at once, because the frame is drawn before its destructions.
void Remove(SceneObject& object) {
    object.SetActive(false);
    object.Destroy();
}

void MoveMainCameraTo(const Camera& marker) {
    Camera& main = *Camera::Main();
    // The marker's values are copied to the main camera, because the marker itself is removed
    // right afterwards.
    main.Object().SetPosition(marker.Object().Position());
    main.Object().SetRotation(marker.Object().Rotation());
    main.NearClip = marker.NearClip;
    main.FarClip = marker.FarClip;
    main.FieldOfView = CameraFovUtil::AdjustFov(marker.FieldOfView);
}

void ApplyLayout(const BackgroundMarkers& markers, VorStage& stage) {
    if (!markers.SpawnPoints.empty()) {
        VorSceneData::OverrideSpawnPoints(markers.SpawnPoints);
        VorSceneData::OverrideSpawnScales(markers.SpawnScales);
        // There can be no more spawn slots than marked places: three markers set the maximum to
        // three.
        stage.SpawnList().SetMaxCount(int(markers.SpawnPoints.size()));
    }
    if (markers.PlayerPos) {
        VorSceneData::OverridePlayerPos(*markers.PlayerPos);
        // The override alone would not move the player who already stands on the stage.
        stage.Player()->Object().SetPosition(*markers.PlayerPos);
    }
}

} // namespace

void VorBackground::Init(const Ref<VorStage>& stage, std::string bgId) {
    mStage = stage;
    mBackgroundId = std::move(bgId);
    mContainer = SceneObject::Create("Background", Object());
}

void VorBackground::Load(int subIndex) {
    // With the id "BG_Street", Load(2) tries "BG_Street_2", then "BG_Street", then "BG_Snow_2".
    LoadFirstOf({fmt::format("{}_{}", mBackgroundId, subIndex), mBackgroundId, fmt::format("BG_Snow_{}", subIndex)});
}

void VorBackground::Load(std::string_view bgId) {
    LoadFirstOf({std::string(bgId), "BG_Snow_0"});
}

void VorBackground::LoadFirstOf(std::initializer_list<std::string> names) {
    // The old background goes even when none of the names is found, and then the container stays
    // empty.
    Clear();
    for (const std::string& name : names) {
        if (const Ref<SceneObject> original = Templates::TryLoad("Background/" + name)) return Load(original->Clone());
    }
}

void VorBackground::Load(const Ref<SceneObject>& bgObj) {
    Clear();
    bgObj->SetParent(mContainer);
    bgObj->SetLocalPosition({});
    // The root of the object must carry a VorBgBase, as it is used without a check.
    mBgInst = bgObj->Get<VorBgBase>();
    // Set before Init, so that the background can already reach its owner there.
    mBgInst->SetBackground(this);
    mBgInst->Init();
    mLightProjection = mBgInst->GetLightProjection();
    if (mLightProjection) mLightProjection->Init();
    // Comes before SetPlayer, so that the player is already at the marked place when the
    // background hears of him.
    OverrideScenePosition();
    if (mStage) SetPlayer(mStage->Player());
}

void VorBackground::OverrideScenePosition() {
    const Ref<SceneObject> dummies = mBgInst ? mBgInst->Object().TryFind("Dummies") : nullptr;
    if (!dummies) return;

    const BackgroundMarkers markers = BackgroundMarkers::Read(*dummies);
    if (markers.View) MoveMainCameraTo(*markers.View);
    // Always replaced: markers with neither spawn nor outside points leave an empty table.
    VorSceneData::OverrideOutsidePoints(markers.OutsidePoints);
    if (mStage) ApplyLayout(markers, *mStage);
    Remove(*dummies);
}

void VorBackground::Clear() {
    // The member is emptied before Close runs, so anything that Close calls back finds no
    // background here.
    if (const Ref<VorBgBase> instance = std::exchange(mBgInst, nullptr)) {
        instance->Close();
        Remove(instance->Object());
    }
    if (const Ref<VorLightProjection> projection = std::exchange(mLightProjection, nullptr)) projection->Close();
}

void VorBackground::SetPlayer(const Ref<Behaviour>& player) {
    if (mBgInst) mBgInst->OnPlayerSpawn(player);
    if (mLightProjection) mLightProjection->SetPlayer(ObjectOf(player));
}

void VorBackground::OnNpcSpawn(int index, const Ref<Behaviour>& npc) {
    if (mBgInst) mBgInst->OnNpcSpawn(index, npc);
    if (mLightProjection) mLightProjection->SetNpc(index, ObjectOf(npc));
}

void VorBackground::OnBulletTime(BulletStep step) {
    // A repeated step ends here, so the background hears of changes only.
    if (std::exchange(mBulletStep, step) == step) return;
    if (mBgInst) mBgInst->OnBulletTime(step);
    // Shadows are hidden during Replay alone, and any other step shows them again.
    if (mLightProjection) mLightProjection->SetAllVisible(step != BulletStep::Replay);
}

void VorBackground::ShowBulletCylinder(bool visible) {
    // The previous cylinder goes first, so showing it twice in a row does not leave two.
    if (const Ref<SceneObject> shown = std::exchange(mBulletCylinder, nullptr)) Remove(*shown);
    if (visible) mBulletCylinder = Templates::Instantiate("Background/BulletBgCylinder", mContainer);
    SetPropVisible(!visible);
}

void VorBackground::ScaleBulletCylinder(Vec3 scale) {
    if (mBulletCylinder) mBulletCylinder->SetLocalScale(scale);
}

void VorBackground::SetPropVisible(bool visible) {
    if (!visible) {
        // Hiding records which props it hides, and showing works from that record, so showing
        // without an earlier hide changes nothing.
        mHiddenProps = mBgInst ? mBgInst->Object().Children() : std::vector<Ref<SceneObject>>();
        std::erase_if(mHiddenProps, [](const Ref<SceneObject>& prop) { return bool(prop->Get<VorBgNoHide>()); });
    }
    for (const Ref<SceneObject>& prop : mHiddenProps) {
        // A prop may have been destroyed since it was recorded, for instance when the background
        // was replaced.
        if (prop) prop->SetActive(visible);
    }
}

} // namespace Vorlane

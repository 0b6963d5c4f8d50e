/*
 * Shows one model at a time on a lobby screen, or all heroes on a carousel, with name plates,
 * arrows and an optional touch pad. Without a carousel, SetPlayer, SetGun and SetEtcAsset slide
 * the previous model out, create the next under the model base and slide it in. After
 * InitPlayerList, SetPlayer turns the carousel instead and swaps a hero only when his skin
 * differs. The arrows change nothing here by themselves: they hand the neighbour's shape to the
 * owner's callback.
 */
#include "presentation/viewer/VorModelViewer.h"

#include "app/Vor.h"
#include "app/VorString.h"
#include "app/model/VorAccount.h"
#include "app/model/VorGameDataExtention.h"
#include "engine/scene/Templates.h"
#include "foundation/KMath.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/EmptyBehaviour.h"
#include "presentation/VorAssets.h"
#include "presentation/figure/VorColorTextureMap.h"
#include "presentation/figure/VorGunMesh.h"
#include "presentation/figure/VorPlayerSkins.h"
#include "presentation/viewer/ModelScalers.h"
#include "presentation/viewer/VorModelTouchpad.h"
#include "stage/camera/CameraFovUtil.h"
#include "stage/player/VorPlayer.h"
#include "stage/player/VorPlayerAnim.h"
#include "stage/player/VorPlayerGun.h"
#include "ui/VorSettingUI.h"
#include "ui/framework/VorClickable.h"
#include "ui/framework/VorUIManager.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr float TurnSec = 0.3f;
constexpr float SlideSec = 0.2f;
constexpr float SlideDistance = 200;
constexpr int SlideRenderQueue = 4000;
constexpr float FixedScale = 2.5f;
constexpr float EtcAssetHeight = 40;
// Negative, because the touch pad takes it off the yaw: the model gains 30 degrees a second, a
// full turn in 12 seconds.
constexpr float ShowcaseSpin = -30;

// Undoes what StepForward gives, so that on the carousel the chosen hero alone carries a gun,
// scarf and crown.
void StepBack(VorPlayer& player) {
    player.Anim().Idle();
    player.AttachedGun().Clear();
    player.EnableMuffler(false);
    player.RemoveRankingCrown();
}

void StepForward(VorPlayer& player, const VorModelViewer::GunRow& gun) {
    player.Anim().Idle();
    player.AttachedGun().Attach(gun);
    player.EnableMuffler(Vor::Account->HaveMuffler());
    player.EnableRankingCrown();
}

} // namespace

VorModelViewer::VorModelViewer(const ObjectRef& modelBase, ChangeModel onChangeModel)
    : mModelBase(modelBase),
      mOnChangeModel(std::move(onChangeModel)),
      mArrows(modelBase, {"Button_Arrow_L", "Button_Arrow_R"}),
      mModelBaseTm(modelBase->Find("ModelBase")),
      mAccountName(Vor::Account->UserInfo.Name) {
    VorUIBase::ButtonAction(modelBase, "Button_Arrow_L", Bind(this, &VorModelViewer::OnArrowButton, -1));
    VorUIBase::ButtonAction(modelBase, "Button_Arrow_R", Bind(this, &VorModelViewer::OnArrowButton, 1));
    VorClickable::SetAction(modelBase, "Background_ID", Bind(this, &VorModelViewer::OnNameClick));
    // A base without a "Touchpad" leaves mTouchPad null, so each use of it checks first.
    if (const ObjectRef pad = modelBase->TryFind("Touchpad")) mTouchPad = pad->Add<VorModelTouchpad>();
}

// Defined here, where VorPlayerSkins is a complete type, as its unique_ptr needs for the deletion.
VorModelViewer::~VorModelViewer() = default;

// Made on first use and then kept; InitPlayerList replaces it with a fresh snapshot.
const VorPlayerSkins& VorModelViewer::Skins() {
    if (!mSkins) mSkins = std::make_unique<VorPlayerSkins>();
    return *mSkins;
}

void VorModelViewer::InitPlayerList() {
    mSkins = std::make_unique<VorPlayerSkins>();
    mSlider = SceneObject::Create("Slider", mModelBaseTm);
    mSliderComp = mSlider->Add<EmptyBehaviour>();
    // The max keeps an empty list from dividing by zero. Five heroes stand 72 degrees apart.
    mPlayerAngle = 360 / float(std::max(mSkins->PCCount(), 1));
    mPlayerList.clear();
    for (int index = 0; index < mSkins->PCCount(); ++index)
        mPlayerList.push_back(CreateOnList(index, mSkins->GetRecentSkin(index)));
}

// Hero 0 stands at the front, at -z, and the others follow round the circle: of four, hero 1
// stands at +x. The same angle is handed to InitForLobby along with the place.
Ref<VorPlayer> VorModelViewer::CreateOnList(int index, const std::string& shapeId) {
    const float angle = mPlayerAngle * float(index);
    const Vec3 place = Vec3(std::sin(glm::radians(angle)), 0, -std::cos(glm::radians(angle))) * PlayerListRadius;
    const Ref<VorPlayer> player = VorPlayer::Create(shapeId);
    player->InitForLobby(mSlider, place, /*enableMuffler=*/false, angle, nullptr);
    // RotateScaler takes the scale that it finds at its creation as its base and measures depth
    // from the parent, so it is added once the hero has been set up under the slider.
    player->Object().Add<RotateScaler>();
    return player;
}

Ref<VorPlayer> VorModelViewer::SetPlayerOnList(const std::string& shapeId, const GunRow& gun) {
    const int index = Skins().GetIndex(shapeId);
    if (index < 0) return nullptr;

    // A reference to the slot, so after the swap below `player` is the new hero. The list has the
    // order of the skins' index, which makes the lookup valid.
    Ref<VorPlayer>& player = mPlayerList.at(index);
    if (player->ShapeId() != shapeId) std::exchange(player, CreateOnList(index, shapeId))->Destroy();
    TurnSliderTo(index);
    const int previous = std::exchange(mCurrentPlayerIndex, index);
    // Choosing the same hero again, or another skin of his, skips this; StepForward then just
    // renews his gun and scarf.
    if (previous != index) StepBack(*mPlayerList[previous]);
    StepForward(*player, gun);
    Target(player);
    return player;
}

// A yaw equal to the hero's own angle on the circle brings him to the front.
void VorModelViewer::TurnSliderTo(int index) {
    const float from = mSlider->LocalEuler().y;
    // Takes the short way round, and may pass 360 for it: from 350 to hero 0 the offset is 10, so
    // the turn ends at 360 and not at 0.
    const float to = from + KMath::DeltaAngle(mPlayerAngle * float(index), from);
    const auto setYaw = [slider = mSlider](float yaw) { slider->SetLocalEuler({0, yaw, 0}); };
    // A turn still running would go on setting its own yaw against the new one.
    mSliderComp->StopAllRoutines();
    // The first choice and a hidden slider jump straight to the yaw. The exchange stands first so
    // that the flag is cleared in either case.
    if (std::exchange(mFirstPlayerList, false) || !mSlider->ActiveInHierarchy()) return setYaw(to);
    if (to != from) KExtenstion::FloatLerp(mSliderComp, from, to, TurnSec, setYaw);
}

void VorModelViewer::Target(const Ref<VorPlayer>& player) {
    if (mTouchPad) {
        mTouchPad->SetPlayer(player);
        // Stops the spin that a gun or other asset shown before may have left on the pad.
        mTouchPad->AutoRotate = 0;
    }
    SetAssetName(/*isGun=*/false, player->ShapeId());
    SetModelBaseScale(/*fixed=*/false);
    OnShapeChanged(player->ShapeId());
}

void VorModelViewer::SetPlayerListVisible(bool visible) {
    if (mSlider) mSlider->SetActive(visible);
    // The carousel takes the place of a single model; with direction 0 that model fades where it
    // stands.
    if (visible) SlideOutPrevious(0);
}

void VorModelViewer::OnArrowButton(int dir) {
    if (!mOnChangeModel) return;
    Vor::Assets->UISound1.Play();
    const int count = int(mPlayerList.size());
    // Adding the count keeps the remainder from going negative: from hero 0 of 5, left gives 4.
    // The current index itself changes only in SetPlayerOnList. The id goes out as a copy of its
    // own, since the callback may replace heroes.
    if (count > 0)
        mOnChangeModel(dir, std::string(mPlayerList[(mCurrentPlayerIndex + dir + count) % count]->ShapeId()));
}

Ref<VorPlayer> VorModelViewer::SetPlayer(const std::string& shapeId, int dir, const GunRow& gun, bool forceReplace,
                                         const PartColors* colors) {
    // On the carousel the direction, forceReplace and the colours have no effect.
    if (PlayerListInitialized()) return SetPlayerOnList(shapeId, gun);
    if (shapeId == mShapeId && !forceReplace) return mPlayer;

    // Comes before the new id is stored, because it clears both ids.
    SlideOutPrevious(dir);
    mShapeId = shapeId;
    mPlayer = VorPlayer::Create(shapeId);
    mPlayer->InitForLobby(mModelBaseTm, {}, /*enableMuffler=*/false, 0, colors);
    // Attached before SlideModel, which refreshes the renderer list and then fades what is on it.
    if (gun) mPlayer->AttachedGun().Attach(gun);
    SlideModel(Slide::In, dir, *mPlayer, &mPlayer->MeshHelper());
    Target(mPlayer);
    return mPlayer;
}

void VorModelViewer::ClearPlayer() {
    if (!mPlayer) return;
    SlideOutPrevious(0);
    UpdateNamePlates();
}

void VorModelViewer::SetGun(std::string_view gunKey, int level, int dir) {
    const std::string id = VorGameData::MergeKeyLevel(gunKey, level);
    if (id == mGunId) return;
    const GunRow row = VorGameDataExtention::GetGunData(Vor::GameData->GunData, gunKey, level);
    // Checked before anything slides out, so an unknown gun throws and leaves the present model
    // standing.
    if (!row) throw std::out_of_range("There is no gun " + id);

    SlideOutPrevious(dir);
    mGunId = id;
    SetAssetName(/*isGun=*/true, id);
    mGun = VorGunMesh::Create(row->asset, nullptr);
    mGun->InitForLobby(mModelBaseTm, {0, GunHeight * CameraFovUtil::LengthScale, 0});
    SlideModel(Slide::In, dir, *mGun, &mGun->MeshHelper());
    SetModelBaseScale(/*fixed=*/true);
    if (!mTouchPad) return;
    mTouchPad->SetGun(mGun);
    mTouchPad->AutoRotate = ShowcaseSpin;
}

void VorModelViewer::SetEtcAsset(std::string_view path, int dir) {
    // Happens before the load, so a path that yields nothing leaves the base empty.
    SlideOutPrevious(dir);
    const Ref<SceneObject> original = Templates::Load(path);
    if (!original) return;

    const ObjectRef asset = original->Clone(mModelBaseTm);
    VorUIUtil::SetLobbyLayer(*asset);
    asset->SetLocalPosition({0, EtcAssetHeight * CameraFovUtil::LengthScale, 0});
    // The clone may have no behaviour that is known here, and SlideModel needs one to run its
    // routine on.
    mEtcAsset = asset->Add<EmptyBehaviour>();
    SlideModel(Slide::In, dir, *mEtcAsset, nullptr);
    SetModelBaseScale(/*fixed=*/true);
    if (!mTouchPad) return;
    mTouchPad->SetEtcAsset(asset);
    mTouchPad->AutoRotate = ShowcaseSpin;
}

// Moves and fades a model in or out. For direction 1 it enters from x = -200 to 0 and leaves from
// 0 to 200, so old and new travel the same way; direction 0 only fades. Without `meshes` it moves
// but does not fade.
void VorModelViewer::SlideModel(Slide slide, int dir, Behaviour& model, VorMeshHelper* meshes) const {
    const Ref<SceneObject> object = model.Object();
    const bool isIn = slide == Slide::In;
    // On a hidden screen the slide would never run.
    if (ChangeInstantly || !object->ActiveInHierarchy()) return isIn ? void() : object->Destroy();

    // Alpha needs transparent materials; a model that slides in gets its own back at the end,
    // while one that slides out is destroyed with them.
    if (meshes) {
        meshes->UpdateRendererList();
        meshes->UseTransparentMaterials();
        meshes->SetTransparentRenderQueue(SlideRenderQueue);
    }
    // Captures by value, because the routine runs on after this method has returned. A quarter of
    // the way in, at direction 1, x is -150 and alpha 0.25.
    const auto step = [=](float f) {
        KExtenstion::SetLocalX(object, SlideDistance * float(dir) * (isIn ? f - 1 : f));
        if (meshes) meshes->SetAlpha(isIn ? f : 1 - f);
    };
    KExtenstion::FloatLerp(model, 0, 1, SlideSec, step, [=] {
        if (isIn && meshes) meshes->UseOriginalMaterials();
    });
    // The delay equals the slide's length, so the object lives just long enough to finish it.
    if (!isIn) object->Destroy(SlideSec);
}

void VorModelViewer::SlideOutPrevious(int dir) {
    if (mGun) SlideModel(Slide::Out, dir, *mGun, &mGun->MeshHelper());
    if (mPlayer) SlideModel(Slide::Out, dir, *mPlayer, &mPlayer->MeshHelper());
    if (mEtcAsset) SlideModel(Slide::Out, dir, *mEtcAsset, nullptr);
    // The references go at once, though the objects slide on for a moment. With the ids cleared
    // too, asking for the same model again creates a new one.
    mGun = nullptr;
    mPlayer = nullptr;
    mEtcAsset = nullptr;
    mGunId.clear();
    mShapeId.clear();
}

void VorModelViewer::SetModelBaseScale(bool fixed) {
    mModelBaseTm->SetLocalScale(Vec3(fixed ? FixedScale : CameraFovUtil::CharacterScale));
}

Ref<VorPlayer> VorModelViewer::CurrentPlayer() const {
    // On a carousel this is the hero at the front; otherwise it may be null.
    return mPlayerList.empty() ? mPlayer : mPlayerList[mCurrentPlayerIndex];
}

// Brings the carousel back to life when its screen is shown again. Before the first choice the
// slider is left alone, since TurnSliderTo would use up the flag that lets that choice jump into
// place.
void VorModelViewer::OnEnable() {
    for (const Ref<VorPlayer>& player : mPlayerList) {
        player->Anim().ReenableAnimComponent();
        player->Anim().Idle();
    }
    // A turn ends where it stands when its screen is hidden.
    if (mSlider && !mFirstPlayerList) TurnSliderTo(mCurrentPlayerIndex);
}

void VorModelViewer::ApplyCustomizing() {
    for (const Ref<VorPlayer>& player : mPlayerList)
        player->ColorMap().ApplyCustomizing();
    if (mPlayer) mPlayer->ColorMap().ApplyCustomizing();
    OnApplyCustomizing();
}

void VorModelViewer::Link(VorModelViewer& other) {
    // Does nothing unless both viewers have a touch pad.
    if (mTouchPad && other.mTouchPad) mTouchPad->Link(*other.mTouchPad);
}

void VorModelViewer::Clear() {
    if (mGun) std::exchange(mGun, nullptr)->Delete();
    if (mPlayer) std::exchange(mPlayer, nullptr)->Destroy();
    if (mTouchPad) std::exchange(mTouchPad, nullptr)->Destroy();
    if (mSlider) std::exchange(mSlider, nullptr)->Destroy();
    // The heroes hang under the slider destroyed above, so the list is merely emptied.
    mPlayerList.clear();
}

void VorModelViewer::SetAssetName(bool isGun, std::string id) {
    mAssetIsGun = isGun;
    mAssetNameId = std::move(id);
    UpdateNamePlates();
}

void VorModelViewer::SetAccountName(std::string name) {
    mAccountName = std::move(name);
    UpdateNamePlates();
}

void VorModelViewer::UpdateNamePlates() {
    const VorString& strings = *Vor::String;
    const ObjectRef plate = mModelBase->Find("Background_ID");
    // A gun shows its name over a fixed caption; a hero shows the account's name over his own,
    // which is blank until a first id is set.
    if (mAssetIsGun) {
        VorUIBase::SetLabel(plate, "Label", strings.GunName(mAssetNameId));
        VorUIBase::SetLabel(plate, "Character_ID", strings.Get("Upgrade_Weapon_Text"));
    } else {
        VorUIBase::SetLabel(plate, "Label", mAccountName);
        VorUIBase::SetLabel(plate, "Character_ID", mAssetNameId.empty() ? "" : strings.ShapeName(mAssetNameId));
    }
}

void VorModelViewer::OnNameClick() {
    // The name can be clicked only beside a hero, and only while the account has not changed it
    // yet.
    if (!mNameClickEnabled || mAssetIsGun || Vor::Account->HaveNameChanged()) return;
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorSettingUI>(VorSettingUI::LayerName)->SetSubMode(VorSettingUI::SubMode::Name);
}

} // namespace Vorlane

/*
 * Builds a hero from his template and runs what happens to his body in play: hits, forgiven
 * misses, dodges, touches and ornaments. Create gives only the model and its id; an Init method
 * has to follow, since InitBody makes the gun and the animation that other calls unwrap. mStat
 * holds the hearts and charges and the HUD icons mirror it, so whoever changes it through Stat()
 * has to call the matching update as well.
 */
#include "stage/player/VorPlayer.h"

#include "app/dev/VorDevSwitches.h"
#include "app/model/VorGameDataExtention.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Templates.h"
#include "foundation/KMath.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "foundation/engine/KSceneUtil.h"
#include "presentation/EmptyBehaviour.h"
#include "presentation/figure/VorMuffler.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "ui/play/VorHudUI.h"
#include "ui/play/VorRankingModeUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

/// Between the icons of the hearts, and of the cover charges.
constexpr float IconSpacing = 20;

} // namespace

FLINT_REGISTER(VorPlayer);

// mShapeId keeps the requested id even when the default hero's body stands in, so the base shape
// and the colours are looked up by what was asked for.
Ref<VorPlayer> VorPlayer::Create(const std::string& shapeId) {
    Ref<SceneObject> object = KUtil::Instantiate("Player/" + shapeId);
    if (!object) object = Templates::Instantiate(fmt::format("Player/{}", VorGameData::DefaultShapeId));
    Ref<VorPlayer> player = object->Get<VorPlayer>();
    player->mShapeId = shapeId;
    return player;
}

void VorPlayer::InitBody(const Ref<SceneObject>& parent) {
    mBaseShapeId = VorGameDataExtention::GetShapeData(*Vor::GameData, mShapeId)->baseShape;
    Object().SetParent(parent);
    mDead = false;
    mGun.emplace(*this);
    mAnim.emplace(*this, GunMuzzleData.Text);
}

void VorPlayer::InitColors(const PartColors* partsColor) {
    mColorMap.emplace(CustomizeMaterial, Object(), mShapeId).ApplyCustomizing(partsColor);
}

// The order matters: InitUI makes one icon for each charge in mStat, and the two updates need
// those icons and the heart row it finds. The touch box is not made here; until SetTouchBox,
// CheckTouch answers false.
void VorPlayer::Init(VorStage& stage, const PlayerStat& stat, bool enableMuffler) {
    InitBody(stage.Object());
    Object().SetPosition(VorSceneData::PlayerPos());
    mStat = stat;
    Vor::Player = this;
    InitColors(nullptr);
    InitUI(stage.Hud().Object());
    UpdateExemptionUI();
    UpdateHeartUI();
    EnableMuffler(enableMuffler);
}

void VorPlayer::InitForEnemy(VorStage& stage) {
    InitBody(stage.Object());
    EnableMuffler(false);
}

void VorPlayer::SetTouchBox(bool versusMode) {
    DisableTouchBox();
    const char* path = versusMode ? "Player/VersusTouchBox" : "Player/PlayerTouchBox";
    mTouchBox = Templates::Instantiate(path, Vor::Stage->Object())->Get<BoxCollider>();
}

// With bulletExemption, shots in bullet time are forgiven free of charge; without it they spend a
// charge there too. At 0 charges nothing is spent and the answer is false.
bool VorPlayer::HaveExemptionForShot() {
    if (mStat.bulletExemption && Vor::Stage->BulletTime().IsBulleting()) return true;
    if (mStat.exemption <= 0) return false;
    --mStat.exemption;
    UpdateExemptionUI();
    return true;
}

void VorPlayer::InitUI(SceneObject& hud) {
    const Ref<SceneObject> pattern = hud.Find("Top_Info/MissShotCover/Icon_Template");
    pattern->SetActive(false);
    for (int i = 0; i < mStat.exemption; ++i) {
        const Ref<SceneObject> icon = mExemptionUI.emplace_back(pattern->Clone(pattern->Parent()));
        // Centres the row about 0: 3 charges sit at -20, 0 and 20, and 2 at -10 and 10, where 2.f
        // keeps the half. The places are fixed for the starting count, so the row does not close
        // up as charges are spent.
        icon->SetLocalPosition({IconSpacing * (i - (mStat.exemption - 1) / 2.f), 0, 0});
    }
    mHeartUI = hud.Find("Bottom_Info/Character_Life/Slide");
    mHeartItems = VorUIItemList(mHeartUI, {"Life1", "Life2", "Life3", "Life4", "Life5"});
}

void VorPlayer::InitForLobby(const Ref<SceneObject>& parentTm, Vec3 pos, bool enableMuffler, float idleFrontAngle,
                             const PartColors* partsColor) {
    constexpr float CanvasUnitsPerMetre = 100;
    InitBody(parentTm);
    Object().SetLocalPosition(pos);
    Object().SetLocalScale(Object().LocalScale() * CanvasUnitsPerMetre);
    Object().SetLocalRotation({});
    VorPlayerAnim& anim = Anim();
    anim.SetTrailEnable(false);
    // Has to be set before Idle, which turns him to 180 minus this angle: 30 gives a heading of
    // 150.
    anim.IdleFrontAngle = idleFrontAngle;
    anim.Idle();
    InitColors(partsColor);
    EnableMuffler(enableMuffler);
    VorUIUtil::SetLobbyLayer(Object());
}

// Leaves the object itself alive. The checks are needed because the mesh helper exists only once
// MeshHelper has been called, and the other two only after InitBody.
void VorPlayer::ClearForEnemy() {
    if (mMeshes) mMeshes->Clear();
    if (mAnim) mAnim->ClearEffect();
    if (mGun) mGun->Clear();
}

void VorPlayer::Destroy() {
    if (mMeshes) mMeshes->Clear();
    if (mAnim) mAnim->ClearEffect();
    if (mColorMap) mColorMap->Revert();
    Object().Destroy();
    // A model that leaves a screen must not take the stage's player with it.
    if (Vor::Player == this) Vor::Player = nullptr;
    // The icons are children of the HUD, so destroying the body does not take them along. The same
    // goes for the touch box, which hangs on the stage.
    for (const Ref<SceneObject>& icon : std::exchange(mExemptionUI, {}))
        KExtenstion::Destroy(icon);
    DisableTouchBox();
}

void VorPlayer::DisableTouchBox() {
    if (mTouchBox) mTouchBox->Object().Destroy();
    mTouchBox = nullptr;
}

bool VorPlayer::CheckTouch(const Ray& ray) const {
    constexpr float Reach = 1000;
    const std::optional<RayHit> hit = mTouchBox ? mTouchBox->Intersect(ray) : std::nullopt;
    return hit && hit->distance <= Reach;
}

// A heart pays for each hit he survives, and death comes on the hit after the last heart: with 2
// hearts, two hits are survived and the third kills.
bool VorPlayer::OnHit(Vec3 shooterPos) {
    // One more than the row has icons, so that the decrement below ends on a full row: with 5
    // icons, 6 becomes 5.
    if (VorDevSwitches::Invincible) mStat.heart = mHeartItems.Count() + 1;
    if (mStat.heart <= 0) {
        mDead = true;
        Anim().Death(shooterPos);
        DeathSound.PlayAt(Object());
        return true;
    }
    --mStat.heart;
    UpdateHeartUI();
    VorAudioAsset::Play("UI/Sound_UI_ETC_HeartBreak");
    HitSound.PlayAt(Object());
    return false;
}

// Does not refill the hearts. With 0 left the next hit kills him again, unless the caller raises
// the count in Stat() and calls UpdateHeartUI.
void VorPlayer::Revive() {
    Anim().Intro();
    mDead = false;
}

void VorPlayer::UpdateExemptionUI() {
    for (int i = 0; i < std::ssize(mExemptionUI); ++i)
        mExemptionUI[i]->SetActive(i < mStat.exemption);
}

void VorPlayer::UpdateHeartUI() {
    constexpr float SlideSeconds = 0.2f;
    for (int i = 0; i < mHeartItems.Count(); ++i)
        mHeartItems.Item(i)->SetActive(i < mStat.heart);

    // The row slides so that the hearts that are left stay centred, as long as all of them can show.
    const Vec3 from = mHeartUI->LocalPosition();
    // Each heart lost moves the row by 20: 3 hearts give -40, 2 give -20 and 1 gives 0.
    const float to = -IconSpacing * float(mStat.heart - 1);
    if (KMath::IsEqual(from.x, to)) return;
    KExtenstion::FloatLerp(this, from.x, to, SlideSeconds,
                           [row = mHeartUI, from](float x) { row->SetLocalPosition({x, from.y, from.z}); });
}

void VorPlayer::EnableMuffler(bool value) {
    if (const auto muffler = Object().GetInChildren<VorMuffler>(Among::All)) muffler->SetEnable(value);
}

// The glows are made at the first enabling, one for each entry of EyeOffset, and afterwards only
// switched on and off. Disabling before that creates nothing.
void VorPlayer::EnableEyeGlow(bool value) {
    if (!EyeBaseBone) return;
    while (value && mEyeGlowEffect.size() < EyeOffset.size()) {
        const size_t eye = mEyeGlowEffect.size();
        const Ref<SceneObject> glow = mEyeGlowEffect.emplace_back(Templates::Instantiate("Effect/FXEye", EyeBaseBone));
        glow->SetLocalPosition(EyeOffset[eye]);
        glow->SetLocalEuler({0, eye % 2 * 180, 0});
    }
    VorUIUtil::SetActive(value, mEyeGlowEffect);
}

// An eye bone 1.9 above his position gives 0.2, and one at 1.5 gives -0.2.
float VorPlayer::GetEyeHeightDifference() const {
    constexpr float UsualEyeHeight = 1.7f;
    return EyeBaseBone ? EyeBaseBone->Position().y - Position().y - UsualEyeHeight : 0;
}

// The old crown goes first, so an empty name, a missing bone or an asset that does not load leaves
// him without a crown and with HatHideObj showing. An empty name that is passed in does not fall
// back on the season's reward.
void VorPlayer::EnableRankingCrown(std::optional<std::string> hatAsset) {
    RemoveRankingCrown();
    if (!hatAsset) hatAsset = VorUIUtil::MapSeasonRewardToCrown(VorRankingModeUI::SeasonRewardedItem);
    if (hatAsset->empty() || !EyeBaseBone) return;
    const Ref<SceneObject> crown = Templates::Load("ETC/" + *hatAsset);
    if (!crown) return;

    mHatObject = crown->Clone(EyeBaseBone);
    mHatObject->SetLocalPosition(HatOffset);
    mHatObject->SetLocalScale(HatScale);
    mHatObject->SetLocalEuler(HatRotation);
    mHatObject->SetLayer(Object().Layer());
    if (HatHideObj) HatHideObj->SetActive(false);
}

void VorPlayer::RemoveRankingCrown() {
    KExtenstion::Destroy(std::exchange(mHatObject, nullptr));
    if (HatHideObj) HatHideObj->SetActive(true);
}

void VorPlayer::Dodge(Vec3 destPos, float duration, bool noRotate, Action onFinish) {
    CancelDodge();
    // The move runs on a behaviour of its own, so that CancelDodge can stop all of its routines
    // without stopping the heart slide, which runs on the player.
    mDodgeBehavior = Object().Add<EmptyBehaviour>();
    Anim().Dodge(destPos, noRotate);

    const Ref<VorPlayer> self = this;
    const auto step = [self, start = Position(), destPos, noRotate](float t) {
        self->Object().SetPosition(glm::mix(start, destPos, t));
        if (!noRotate) self->Object().SetRotation({});
    };
    const auto finish = [self, onFinish = std::move(onFinish)] {
        // Comes before the callback, which may start another dodge: the other way round, this call
        // would cancel the new one.
        self->CancelDodge();
        if (onFinish) onFinish();
    };
    const auto timeRate = [self] { return Vor::Stage && Vor::Stage->IsPaused() ? 0 : self->Anim().Speed(); };
    KExtenstion::FloatLerp(mDodgeBehavior, 0, 1, duration, step, finish, timeRate);
}

// The speed has to be above 0; 6 units at speed 4 take 1.5 seconds. Closer than 0.1 he stays where
// he is, no clip plays, a running dodge goes on, and onFinish is called before this returns.
void VorPlayer::DodgeBySpeed(Vec3 destPos, float speed, bool noRotate, Action onFinish) {
    constexpr float NearEnough = 0.1f;
    const float distance = glm::distance(Position(), destPos);
    if (distance >= NearEnough) return Dodge(destPos, distance / speed, noRotate, std::move(onFinish));
    if (onFinish) onFinish();
}

void VorPlayer::CancelDodge() {
    if (!mDodgeBehavior) return;
    mDodgeBehavior->StopAllRoutines();
    std::exchange(mDodgeBehavior, nullptr)->Destroy();
}

VorMeshHelper& VorPlayer::MeshHelper() {
    return mMeshes ? *mMeshes : mMeshes.emplace(Object());
}

} // namespace Vorlane

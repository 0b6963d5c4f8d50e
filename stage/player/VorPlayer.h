#pragma once

#include "app/model/PlayerStat.h"
#include "app/model/StageRecord.h"
#include "engine/core/TextAsset.h"
#include "foundation/KOptional.h"
#include "presentation/audio/VorAudioAsset.h"
#include "presentation/figure/VorColorTextureMap.h"
#include "presentation/figure/VorMeshHelper.h"
#include "stage/player/VorPlayerAnim.h"
#include "stage/player/VorPlayerGun.h"
#include "ui/framework/VorUIItemList.h"

namespace Flint {
class BoxCollider;
}

namespace Vorlane {

class EmptyBehaviour;

/// The behaviour on every hero's template. One of three initialisations decides what he is: the player of a stage, with
/// stats, hearts and a touch box; a model on a screen; or the body of the rival gunman.
class VorPlayer : public Flint::Behaviour {
public:
    VorAudioAsset DeathSound;
    VorAudioAsset HitSound;
    /// The material whose palette carries the part colours.
    std::shared_ptr<Flint::Material> CustomizeMaterial;
    Flint::Ref<Flint::SceneObject> LeftGunBone;
    Flint::Ref<Flint::SceneObject> RightGunBone;
    Flint::Ref<Flint::SceneObject> SkillGunBone;
    Flint::Color EyeOpen = Flint::Color::White();
    Flint::Color EyeClose = Flint::Color::Black();
    /// Carries the eye glows and the crown.
    Flint::Ref<Flint::SceneObject> EyeBaseBone;
    std::vector<Flint::Vec3> EyeOffset;
    Flint::Vec3 HatOffset;
    Flint::Vec3 HatScale{1};
    Flint::Vec3 HatRotation;
    /// Makes way for a crown.
    Flint::Ref<Flint::SceneObject> HatHideObj;
    Flint::TextAsset GunMuzzleData;

    /// A shape without a template gives the default hero.
    static Flint::Ref<VorPlayer> Create(const std::string& shapeId);

    void Init(VorStage& stage, const PlayerStat& stat, bool enableMuffler);
    /// Without `partsColor` he wears the account's colours.
    void InitForLobby(const Flint::Ref<Flint::SceneObject>& parentTm, Flint::Vec3 pos, bool enableMuffler,
                      float idleFrontAngle, const PartColors* partsColor = nullptr);
    void InitForEnemy(VorStage& stage);
    void ClearForEnemy();
    /// Destroys the whole character and what he has put on the HUD.
    void Destroy();

    /// The box belongs to the stage, and stays put while he moves.
    void SetTouchBox(bool versusMode);
    void DisableTouchBox();
    bool CheckTouch(const Flint::Ray& ray) const;

    /// One enemy shot reaches him; true when he had no heart left for it.
    bool OnHit(Flint::Vec3 shooterPos);
    /// Whether a miss or a shot at a civilian is forgiven. Outside bullet time that spends a charge.
    bool HaveExemptionForShot();
    void Revive();
    void UpdateExemptionUI();
    void UpdateHeartUI();

    void EnableMuffler(bool value);
    void EnableEyeGlow(bool value);
    float GetEyeHeightDifference() const;
    /// Without an asset, the crown that the account won last season, if any.
    void EnableRankingCrown(std::optional<std::string> hatAsset = std::nullopt);
    void RemoveRankingCrown();

    /// A scripted move at his own time rate. It replaces a running one, whose `onFinish` then never comes.
    void Dodge(Flint::Vec3 destPos, float duration, bool noRotate, Flint::Action onFinish = {});
    void DodgeBySpeed(Flint::Vec3 destPos, float speed, bool noRotate, Flint::Action onFinish = {});
    void CancelDodge();

    const std::string& ShapeId() const { return mShapeId; }
    const std::optional<std::string>& BaseShapeId() const { return mBaseShapeId; }
    /// The hero, when this is one of his skins.
    std::string GetBaseShapeId() const { return mBaseShapeId.value_or(mShapeId); }
    Flint::SceneObject& Transform() const { return Object(); }
    Flint::Vec3 Position() const { return Object().Position(); }
    float Rotation() const { return Object().WorldEuler().y; }
    PlayerStat& Stat() { return mStat; }
    bool IsDead() const { return mDead; }
    VorPlayerAnim& Anim() { return KestLib::Unwrap(mAnim); }
    VorPlayerGun& AttachedGun() { return KestLib::Unwrap(mGun); }
    VorColorTextureMap& ColorMap() { return KestLib::Unwrap(mColorMap); }
    VorMeshHelper& MeshHelper();

private:
    void InitBody(const Flint::Ref<Flint::SceneObject>& parent);
    void InitColors(const PartColors* partsColor);
    void InitUI(Flint::SceneObject& hud);

    std::string mShapeId;
    std::optional<std::string> mBaseShapeId;
    Flint::Ref<Flint::BoxCollider> mTouchBox;
    std::optional<VorMeshHelper> mMeshes;
    PlayerStat mStat;
    bool mDead = false;
    std::optional<VorPlayerAnim> mAnim;
    Flint::Ref<Flint::SceneObject> mHeartUI;
    VorUIItemList mHeartItems;
    std::vector<Flint::Ref<Flint::SceneObject>> mExemptionUI;
    std::optional<VorColorTextureMap> mColorMap;
    std::optional<VorPlayerGun> mGun;
    std::vector<Flint::Ref<Flint::SceneObject>> mEyeGlowEffect;
    Flint::Ref<Flint::SceneObject> mHatObject;
    Flint::Ref<EmptyBehaviour> mDodgeBehavior;

    FLINT_BEHAVIOUR(VorPlayer, Flint::Behaviour, DeathSound, HitSound, CustomizeMaterial, LeftGunBone, RightGunBone,
                    SkillGunBone, EyeOpen, EyeClose, EyeBaseBone, EyeOffset, HatOffset, HatScale, HatRotation,
                    HatHideObj, GunMuzzleData, mShapeId)
};

} // namespace Vorlane

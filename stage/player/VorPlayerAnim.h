#pragma once

#include "engine/scene/SceneObject.h"
#include "stage/player/MuzzleData.h"
#include "stage/player/ShotAnimInfo.h"
#include "stage/player/VorComboAnimSet.h"

namespace Vorlane {

class VorAnimEvent;
class VorBoneSim;
class VorMuffler;
class VorTrailEffect;

/// Acts out one character, who owns it: it chooses and plays the clip of each shot so that the hands take turns, turns
/// the body, times the muzzle flashes, and passes the character's time rate on to everything that moves with him.
/// Headings are degrees about the vertical; the front, towards the viewer, is 180.
class VorPlayerAnim {
public:
    using MuzzleData = Vorlane::MuzzleData;

    static constexpr float RunSpeed = 4;
    /// Two shots at opposite sides within this time are fired with both hands at once.
    static constexpr float DoubleShotThredholdSec = 0.1f;

    /// How far from the front the idle pose is turned.
    float IdleFrontAngle = 0;

    VorPlayerAnim(VorPlayer& player, std::string_view muzzleText);

    // Fixed poses

    void Idle(bool noRotate = false);
    void Intro();
    /// Blends from the end of the last clip.
    void ReturnToIdle();
    void Death(Flint::Vec3 killerPos);
    /// Lying dead already, unarmed.
    void DeathPose(float heading);
    void Dodge(Flint::Vec3 target, bool noRotate = false);
    void DodgeSlow() { Pose("dodge_slow"); }
    void Damaged(int index);
    void BulletTime(int index, bool noRotate = false);
    void Success();
    void Run();
    void Stun(bool noRotate = false, bool noEffect = false);

    // Shots. While bullet time records, these two are recorded instead of played.

    void Shoot(Flint::Vec3 target, bool posIsRelative = false);
    void Skill(bool shootLeft);

    // Each of these answers the full name of the clip that plays, or nothing when there is none.

    std::string PlayShotAnimInfo(const ShotAnimInfo& info);
    /// Plays the shot's slow-motion pose, whose name it writes into `info`.
    std::string PlayBulletReplayZoom(ShotAnimInfo& info);
    std::string PlayCustomAnim(std::string_view name, Flint::Vec3 target);
    /// A group plays any of its variants. An unknown name stops all clips.
    std::string Play(std::string_view name, bool queue = false);

    /// An empty name means the clip played last.
    void PlayMuzzle(std::string_view clipName, bool hidePrev, bool immediately);
    MuzzleData::Flash GetMuzzleDelay(std::string_view clipName) const { return mMuzzleData.Find(clipName); }

    float GetRotation(Flint::Vec3 point) const;
    void Rotate(float heading);
    void RotateToTarget(Flint::Vec3 point) { Rotate(GetRotation(point)); }
    void RotateToFront() { Rotate(Front); }

    void SetSpeed(float rate);
    void SetTrailSpeed(float rate);
    void SetTrailEnable(bool enable);
    void SetSkillGunVisible(bool visible);
    void SetChainKillOverride(int count) { mComboSet.SetChainKillOverride(count); }
    /// The clips play on while the stage is paused.
    void SetPause(bool) {}

    void ResetHandState();
    /// Takes the stars of a stun away.
    void ClearEffect();
    void ReenableAnimComponent();
    Flint::Ref<VorAnimEvent> AttachAnimEvent();

    float Speed() const { return mSpeed; }
    VorComboAnimSet& ComboSet() { return mComboSet; }
    const Flint::Ref<VorMuffler>& Muffler() const { return mMuffler; }

private:
    enum class Side { Left, Right };

    static constexpr float Front = 180;

    void Pose(std::string_view name);
    ShotAnimInfo NextShot(Flint::Vec3 target);
    ShotAnimInfo TwoHandShot(Flint::Vec3 target);
    std::string OneHandShotName(Side side);
    void PlayOrRecord(const ShotAnimInfo& info);

    VorPlayer& mPlayer;
    Flint::SceneObject& mTm;
    Flint::Ref<Flint::Animator> mAnim;
    ClipGroups mClipStates;
    VorComboAnimSet mComboSet;
    Flint::Ref<Flint::ClipState> mAnimState;
    float mLastTime = 0;
    Flint::Vec3 mLastTargetPos;
    bool mSkillGunVisible = false;
    float mSpeed = 1;
    std::vector<Flint::Ref<VorTrailEffect>> mTrail;
    Flint::Ref<VorMuffler> mMuffler;
    std::vector<Flint::Ref<VorBoneSim>> mBoneSim;
    MuzzleData mMuzzleData;
    Flint::Ref<Flint::SceneObject> mStunEffect;
    Side mLastTouch = Side::Left;
    Side mLastHand = Side::Left;
    bool mLastCross = true;
    int mBulletAnimInt = -1;
};

} // namespace Vorlane

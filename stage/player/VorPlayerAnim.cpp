/*
 * Turns requests for poses and shots into clips, headings and muzzle flashes. Shoot lets NextShot
 * pick one hand, a combo clip or both hands; PlayOrRecord then plays the shot or hands it to
 * bullet time. PlayShotAnimInfo is where a shot turns the body, swaps the guns, starts its clip
 * and times the flash. Fixed poses go through Pose, which restarts the alternation of hands and
 * puts the skill gun away. mAnimState holds the clip chosen last, on which speed changes and the
 * return to idle act.
 */
#include "stage/player/VorPlayerAnim.h"

#include "combat/bullet_time/VorBulletTime.h"
#include "engine/animation/Animator.h"
#include "engine/core/Misses.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/KMath.h"
#include "foundation/KRandom.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "foundation/engine/KSceneUtil.h"
#include "presentation/figure/VorBoneSim.h"
#include "presentation/figure/VorGunMesh.h"
#include "presentation/figure/VorMuffler.h"
#include "presentation/figure/VorTrailEffect.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/player/VorAnimEvent.h"
#include "stage/player/VorPlayer.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

// Members are built in the order of their declaration in the class, and that order has to stay:
// the Animator feeds the clip groups, and these feed the combos. The model must have an Animator,
// while a muffler may be missing.
VorPlayerAnim::VorPlayerAnim(VorPlayer& player, std::string_view muzzleText)
    : mPlayer(player),
      mTm(player.Object()),
      mAnim(mTm.GetInChildren<Animator>()),
      mClipStates(*mAnim),
      mComboSet(mClipStates),
      mTrail(mTm.GetAllInChildren<VorTrailEffect>(Among::All)),
      mMuffler(mTm.GetInChildren<VorMuffler>(Among::All)),
      mBoneSim(mTm.GetAllInChildren<VorBoneSim>()),
      mMuzzleData(muzzleText) {}

void VorPlayerAnim::Pose(std::string_view name) {
    ResetHandState();
    SetSkillGunVisible(false);
    Play(name);
}

void VorPlayerAnim::Idle(bool noRotate) {
    if (!noRotate) Rotate(Front - IdleFrontAngle);
    Pose("idle");
    // Of the poses here, only this one ends a combo; the others leave it where it was.
    mComboSet.ResetCombo();
    if (mMuffler) mMuffler->SetShakeAmount(0);
    ClearEffect();
}

void VorPlayerAnim::Intro() {
    RotateToFront();
    Pose("start");
    // mAnimState moves to the idle clip at once, although the start clip is still playing.
    Play("idle", /*queue=*/true);
}

void VorPlayerAnim::ReturnToIdle() {
    constexpr float LastMoment = 0.999f, BlendSeconds = 0.2f;
    ResetHandState();
    SetSkillGunVisible(false);
    if (!mAnimState || mAnimState->Name() == "idle") return;
    // Holds the last clip still at full weight, just short of its end, so that the blend starts
    // from a fixed pose even when the clip has run out.
    mAnimState->Enabled = true;
    mAnimState->Weight = 1;
    mAnimState->SetNormalizedSpeed(0);
    mAnimState->SetNormalizedTime(LastMoment);
    mAnim->CrossFade("idle", BlendSeconds);
}

void VorPlayerAnim::Death(Vec3 killerPos) {
    RotateToTarget(killerPos);
    Pose("dead");
    ClearEffect();
}

void VorPlayerAnim::DeathPose(float heading) {
    Rotate(heading);
    Pose("dead");
    // Has to follow Pose, which shows the hand guns again when it puts the skill gun away.
    // mSkillGunVisible stays false, so a later fixed pose does not bring the guns back.
    mPlayer.AttachedGun().SetVisible(false, false);
    mAnimState->SetNormalizedTime(1);
    // She is thrown further back than the others, and would lie outside the picture.
    if (mPlayer.GetBaseShapeId() == "PC_Bunny") mTm.Find("Mesh")->SetLocalPosition({0, 0, 1.5f});
}

void VorPlayerAnim::Dodge(Vec3 target, bool noRotate) {
    if (!noRotate) RotateToTarget(target);
    Pose("dodge");
}

// Index 0 gives "damaged" and 3 gives "damaged03"; BulletTime puts an underscore before its
// number.
void VorPlayerAnim::Damaged(int index) {
    Pose(index > 0 ? fmt::format("damaged{:02}", index) : "damaged");
}

void VorPlayerAnim::BulletTime(int index, bool noRotate) {
    if (!noRotate) RotateToFront();
    Pose(index > 0 ? fmt::format("bullettime_{:02}", index) : "bullettime");
}

void VorPlayerAnim::Success() {
    RotateToFront();
    Pose("stage_clear");
}

void VorPlayerAnim::Run() {
    Pose("run");
    // Stays at 1 through the other poses until Idle sets it back to 0.
    if (mMuffler) mMuffler->SetShakeAmount(1);
}

void VorPlayerAnim::Stun(bool noRotate, bool noEffect) {
    constexpr float StarsHeight = 1.75f;
    if (!noRotate) RotateToFront();
    Pose("frustrate");
    // Returns before the clearing, so the stars of an earlier stun stay.
    if (noEffect) return;

    ClearEffect();
    mStunEffect = KUtil::Instantiate("Effect/FxStun");
    VorSceneDataExt::SetTransient(mStunEffect);
    mStunEffect->SetPosition(mTm.Position() + Axis::Up * StarsHeight);
    const Ref<ParticleSystem> stars = mStunEffect->GetInChildren<ParticleSystem>();
    KExtenstion::ForceStart(stars);
    KExtenstion::SetPlaybackSpeed(stars, mSpeed);
}

void VorPlayerAnim::Shoot(Vec3 target, bool posIsRelative) {
    PlayOrRecord(NextShot(posIsRelative ? target + mTm.Position() : target));
}

void VorPlayerAnim::Skill(bool shootLeft) {
    constexpr int LeftMiddleSlot = 1, RightMiddleSlot = 4;
    ResetHandState();
    const float heading = GetRotation(VorSceneData::GetSpawnPoint(shootLeft ? LeftMiddleSlot : RightMiddleSlot));
    PlayOrRecord({.Type = ShotAnimType::SkillShot, .AnimName = "shot_skill", .FaceRot = heading});
}

// The sign of the target's x decides the side, and 0 counts as right. A left shot at 5.00 s and a
// right one at 5.06 s make a two-handed shot; at 5.20 s the second is a single one. The name has
// to be chosen before the fields below change, because OneHandShotName reads the previous side and
// hand.
ShotAnimInfo VorPlayerAnim::NextShot(Vec3 target) {
    const Side side = target.x < 0 ? Side::Left : Side::Right;
    if (side != mLastTouch && Time::Now() - mLastTime < DoubleShotThredholdSec) return TwoHandShot(target);

    ShotAnimInfo info{ShotAnimType::Normal, target, OneHandShotName(side), GetRotation(target)};
    mLastTime = Time::Now();
    mLastTargetPos = target;
    mLastTouch = side;
    mLastHand = mLastHand == Side::Left ? Side::Right : Side::Left;
    return info;
}

// Faces midway between the two targets. With the first 80 degrees to the left and the second 60 to
// the right, the spread of 140 picks shot_both_120, and the turn of 10 gives heading 190, the
// middle of 260 and 120. Spreads from 150 to 210 take shot_both.
ShotAnimInfo VorPlayerAnim::TwoHandShot(Vec3 target) {
    constexpr float NarrowSpread = 150, WideSpread = 210;
    const float first = AngleBetween(-Axis::Forward, mLastTargetPos), second = AngleBetween(-Axis::Forward, target);
    const float spread = first + second;
    const float turn = (mLastTouch == Side::Left ? first - second : second - first) / 2;
    // Keeps a third quick shot from pairing with this one.
    mLastTime = 0;
    ResetHandState();
    const char* name = spread < NarrowSpread ? "shot_both_120" : spread > WideSpread ? "shot_both_240" : "shot_both";
    return {ShotAnimType::DoubleHand, target, name, Front + turn};
}

std::string VorPlayerAnim::OneHandShotName(Side side) {
    if (std::string combo = mComboSet.GetComboAnimName(); !combo.empty()) {
        // NextShot flips the hand afterwards, so a combo clip counts as a right-handed shot.
        ResetHandState();
        return combo;
    }
    // Changing sides, the body turns across or half way, but never twice running.
    mLastCross = side != mLastTouch && !mLastCross;
    // mLastHand is still the hand of the shot before, and the clip takes the other. After a reset,
    // single shots to the right, left and right give shot_right, shot_cross_left and shot_right;
    // the first cannot cross because the reset sets mLastCross.
    const char* turn = !mLastCross ? "" : mLastTouch == mLastHand ? "_cross" : "_half";
    return fmt::format("shot{}{}", turn, mLastHand == Side::Right ? "_left" : "_right");
}

// The hand or combo clip is already chosen here, so a recorded shot moves the alternation on just
// as a played one does. Without a stage the shot plays at once.
void VorPlayerAnim::PlayOrRecord(const ShotAnimInfo& info) {
    if (Vor::Stage && Vor::Stage->BulletTime().IsBulleting()) {
        return Vor::Stage->BulletTime().AddBulletAction(PlayerAnimBulletAction{info});
    }
    PlayShotAnimInfo(info);
}

std::string VorPlayerAnim::PlayShotAnimInfo(const ShotAnimInfo& info) {
    Rotate(info.FaceRot);
    SetSkillGunVisible(info.Type == ShotAnimType::SkillShot);
    std::string clipName = Play(info.AnimName);
    // Uses the name that Play returns, since the flash is looked up for the variant picked and not
    // for the group.
    PlayMuzzle(clipName, /*hidePrev=*/info.Type == ShotAnimType::DoubleHand, /*immediately=*/false);
    return clipName;
}

std::string VorPlayerAnim::PlayBulletReplayZoom(ShotAnimInfo& info) {
    constexpr int SlowPoses = 3;
    switch (info.Type) {
    case ShotAnimType::Invalid: return {};
    case ShotAnimType::SkillShot: info.AnimName = "slow_skill"; break;
    case ShotAnimType::DoubleHand: info.AnimName = "slow_both"; break;
    case ShotAnimType::Normal:
        // The first pose follows a random start, and then the three take turns: a start of 2 gives
        // slow_01, then slow_02 and slow_03.
        if (mBulletAnimInt < 0) mBulletAnimInt = KRandom::RandInt() % SlowPoses;
        mBulletAnimInt = (mBulletAnimInt + 1) % SlowPoses;
        info.AnimName = fmt::format("slow_{:02}", mBulletAnimInt + 1);
        break;
    }
    return PlayShotAnimInfo(info);
}

// Bypasses the recording, so the clip plays at once even in bullet time.
std::string VorPlayerAnim::PlayCustomAnim(std::string_view name, Vec3 target) {
    return PlayShotAnimInfo({ShotAnimType::Normal, target, std::string(name), GetRotation(target)});
}

std::string VorPlayerAnim::Play(std::string_view name, bool queue) {
    const ClipGroups::Group* group = mClipStates.Find(name);
    if (!group) {
        Misses::Note("clip", fmt::format("{} of {}", name, mTm.Name()));
        mAnim->Stop();
        return {};
    }
    mAnimState = group->size() == 1 ? group->front() : KRandom::SelectAny(*group);
    if (queue) {
        mAnim->PlayQueued(mAnimState->Name());
    } else {
        // Rewinds, so that a clip played twice in a row starts over.
        mAnimState->Time = 0;
        mAnim->Play(mAnimState->Name());
    }
    // Speed belongs to the single clip, so the current rate has to be set on each one chosen.
    mAnimState->Speed = mSpeed;
    return mAnimState->Name();
}

void VorPlayerAnim::PlayMuzzle(std::string_view clipName, bool hidePrev, bool immediately) {
    if (clipName.empty() && !mAnimState) return;
    const auto [gun, delay] = mMuzzleData.Find(clipName.empty() ? mAnimState->Name() : clipName);
    const auto flash = [&](const Ref<VorGunMesh>& model) {
        if (model) model->EnqueMuzzleEffect(immediately ? 0 : delay, hidePrev);
    };
    using enum MuzzleData::Gun;
    const VorPlayerGun& guns = mPlayer.AttachedGun();
    if (gun == Left || gun == Both) flash(guns.GetLeftGun());
    if (gun == Right || gun == Both) flash(guns.GetRightGun());
    if (gun == Skill) flash(guns.GetSkillGun());
}

// Counts from +z towards +x: a point straight along +x gives 90, one along -z gives 180. Height
// plays no part.
float VorPlayerAnim::GetRotation(Vec3 point) const {
    const Vec3 toPoint = point - mTm.Position();
    return KMath::RadToDeg(KMath::Atan2(toPoint.x, toPoint.z));
}

void VorPlayerAnim::Rotate(float heading) {
    // Read before it is overwritten, because trails and muffler need both ends of the turn.
    const float before = mTm.LocalEuler().y;
    mTm.SetLocalEuler({0, heading, 0});
    for (const auto& trail : mTrail)
        trail->Interpolate(before, heading);
    if (mMuffler) mMuffler->Interpolate(before, heading);
}

void VorPlayerAnim::SetSpeed(float rate) {
    mSpeed = rate;
    if (mAnimState) mAnimState->Speed = rate;
    SetTrailSpeed(rate);
    if (mMuffler) mMuffler->SetTimeRate(rate);
    for (const auto& bones : mBoneSim)
        bones->SetTimeRate(rate);
    mPlayer.AttachedGun().SetTimeRate(rate);
}

void VorPlayerAnim::SetTrailSpeed(float rate) {
    for (const auto& trail : mTrail)
        trail->SetTimeRate(rate);
}

void VorPlayerAnim::SetTrailEnable(bool enable) {
    for (const auto& trail : mTrail)
        trail->Object().SetActive(enable);
}

void VorPlayerAnim::SetSkillGunVisible(bool visible) {
    // Hand guns and skill gun swap places, and only on a change; otherwise the guns keep whatever
    // visibility they were given directly.
    if (std::exchange(mSkillGunVisible, visible) != visible) mPlayer.AttachedGun().SetVisible(!visible, visible);
}

void VorPlayerAnim::ResetHandState() {
    mLastTouch = mLastHand = Side::Left;
    mLastCross = true;
}

void VorPlayerAnim::ClearEffect() {
    KExtenstion::Destroy(std::exchange(mStunEffect, nullptr));
}

void VorPlayerAnim::ReenableAnimComponent() {
    mAnim->SetEnabled(false);
    mAnim->SetEnabled(true);
}

Ref<VorAnimEvent> VorPlayerAnim::AttachAnimEvent() {
    return mAnim->Object().Add<VorAnimEvent>();
}

} // namespace Vorlane

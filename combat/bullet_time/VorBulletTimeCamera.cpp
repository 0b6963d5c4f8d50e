/*
 * Moves the camera in two ways: by clips on the camera's own Animator, which Prepare starts, and
 * by mLerper, which leads the camera after a guide object that StartGuide places at a target and
 * animates. mCameraType remembers the view, so that Return can pick the matching way back. Return
 * leaves a delayed Clear running on mLerper, and Clear puts camera, animators and shaker to rest.
 * Whatever starts a new view therefore has to stop mLerper's routines first, as Prepare and
 * StartGuide do.
 */
#include "combat/bullet_time/VorBulletTimeCamera.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "foundation/KRandom.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "stage/VorSceneData.h"
#include "stage/camera/CameraFovUtil.h"
#include "stage/camera/CameraLerper.h"
#include "stage/camera/CameraShaker.h"
#include "stage/player/VorPlayer.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

/// Widened, or half of a narrow screen would not hold a fighter, nor the head that a ring is on.
float CloseFov(float atWideScreen = 60) {
    return CameraFovUtil::Widened(atWideScreen);
}

} // namespace

VorBulletTimeCamera::VorBulletTimeCamera(const Ref<Camera>& camera, const Ref<SceneObject>& cameraGuide)
    : mCamera(camera),
      mCamTm(camera->Object()),
      mAnim(mCamTm->Get<Animator>()),
      mCameraGuide(cameraGuide),
      mGuideAnim(cameraGuide->Find<Animator>("Guide")),
      mFollowGuideTm(cameraGuide->Find("Guide/Camera001")),
      mLerper(cameraGuide->GetOrAdd<CameraLerper>()) {
    mLerper->SetEnabled(false);
}

// Plays the first clip and queues the rest behind it. Null, with nothing queued, if the list is
// empty or the first clip is missing; a missing later one is skipped.
Ref<ClipState> VorBulletTimeCamera::PlayCameraAnim(Animator& animComp, float speed,
                                                   const std::vector<std::string>& anim) {
    Ref<ClipState> first = anim.empty() ? nullptr : animComp.Play(anim.front());
    if (!first) return nullptr;
    for (const std::string& name : anim) {
        const Ref<ClipState> state = name == anim.front() ? first : animComp.PlayQueued(name);
        if (!state) continue;
        state->Speed = speed;
        // A clip run backwards has to begin at its end.
        state->SetNormalizedTime(speed > 0 ? 0 : 1);
    }
    return first;
}

void VorBulletTimeCamera::Prepare(bool isVersusMode) {
    constexpr float AroundSpeed = 0.4f;
    // A Clear still pending from Return would switch the Animator off in the middle of the new
    // view.
    mLerper->StopAllRoutines();
    mAnim->SetEnabled(true);
    const auto drawn = CameraType(KRandom::RandInt(int(CameraType::Top), int(CameraType::LeftSide)));
    mCameraType = isVersusMode ? CameraType::LeftSide : drawn;
    switch (mCameraType) {
    case CameraType::Around: PlayCameraAnim(*mAnim, AroundSpeed, {"BulletView_03_start", "BulletView_03_loop"}); break;
    case CameraType::LeftSide: PlayCameraAnim(*mAnim, 1, {"BulletView_04_start", "BulletView_04_loop"}); break;
    default: PlayOneWayView(1);
    }
}

void VorBulletTimeCamera::PlayOneWayView(float direction) {
    constexpr float Speed = 1.5f;
    // The enum's number is part of the clip's name, so renumbering CameraType changes which clip
    // plays. A direction of -1 runs the same clip back, for GlideBack.
    PlayCameraAnim(*mAnim, Speed * direction, {fmt::format("BulletView_0{}", int(mCameraType))});
}

float VorBulletTimeCamera::PlayZoom(BulletZoomCameraAction data, VorPlayer& player, Action onFinish,
                                    float lerperDuration, bool skipPlayerAnim) {
    constexpr int SlowPoses = 3;
    constexpr float SlowMuzzleRate = 0.1f, FadeSeconds = 0.3f, LungeFov = 90;

    const std::string pose = skipPlayerAnim ? fmt::format("slow_0{}", KRandom::RandInt(1, SlowPoses + 1))
                                            : player.Anim().PlayBulletReplayZoom(data.AnimInfo);
    player.AttachedGun().SetMuzzleRate(SlowMuzzleRate);
    // The only place here that sets the muzzle back to full rate. The fighter may be gone by the
    // time the zoom ends, hence the check.
    const auto finish = [fighter = Ref(player), onFinish = std::move(onFinish)] {
        if (fighter) fighter->AttachedGun().SetMuzzleRate(1);
        if (onFinish) onFinish();
    };

    const std::string clipName = ZoomClipName(player, pose);
    const float fov = clipName == "Bullet_PC_Male_slow_01" ? CloseFov(LungeFov) : CloseFov();
    mLerper->LerpToGuide(mCamTm, StartGuide(player.Object(), 0, clipName), mFollowGuideTm, lerperDuration, fov,
                         FadeSeconds, finish, /*reverseDirection=*/true, mAnim->Enabled());
    // How the record's length compares with ZoomCameraDuration: half of it gives 0.5. The camera
    // move itself takes lerperDuration. The overload below sets no Duration and gets 0.
    return data.Duration / ZoomCameraDuration;
}

float VorBulletTimeCamera::PlayZoom(VorPlayer& player, float lerperDuration, bool skipPlayerAnim) {
    const ShotAnimInfo straightAhead{.Type = ShotAnimType::Normal, .FaceRot = player.Rotation()};
    return PlayZoom({.AnimInfo = straightAhead}, player, {}, lerperDuration, skipPlayerAnim);
}

std::string VorBulletTimeCamera::ZoomClipName(const VorPlayer& player, std::string_view pose) const {
    const auto clipOf = [pose](std::string_view shape) { return fmt::format("Bullet_{0}_{1}", shape, pose); };
    // Tries the player's shape, then its base shape, then falls back on the default without
    // looking it up. Shape PC_Male in pose slow_01 gives Bullet_PC_Male_slow_01, the name that
    // PlayZoom compares with.
    for (const std::string& shape : {player.ShapeId(), player.GetBaseShapeId()}) {
        if (mGuideAnim->State(clipOf(shape))) return clipOf(shape);
    }
    return clipOf(VorGameData::DefaultShapeId);
}

void VorBulletTimeCamera::FrontView(const SceneObject& target, float heightOffset, float fadeTime) {
    // From here Return goes back by mLerper, even if Prepare had started a clip. The endless
    // duration holds the view until something else moves the camera.
    mCameraType = CameraType::Front;
    mLerper->LerpToGuide(mCamTm, StartGuide(target, heightOffset, "Bullet_FrontView"), mFollowGuideTm,
                         std::numeric_limits<float>::max(), CloseFov(), fadeTime, {}, /*reverseDirection=*/false,
                         mAnim->Enabled());
}

void VorBulletTimeCamera::PlayCustomAnim(const SceneObject& alignTm, std::string_view cameraAnimName, float duration,
                                         float fade, Action onFinish) {
    mLerper->LerpToGuide(mCamTm, StartGuide(alignTm, 0, cameraAnimName), mFollowGuideTm, duration, CloseFov(), fade,
                         std::move(onFinish), /*reverseDirection=*/true, mAnim->Enabled());
}

Ref<ClipState> VorBulletTimeCamera::StartGuide(const SceneObject& alignTm, float heightOffset,
                                               std::string_view clipName) {
    // A return that is still under way must not clear the new move.
    mLerper->StopAllRoutines();
    mGuideAnim->SetEnabled(true);
    // Clears what the last clip left behind, so the new one starts from the target. The guide is
    // placed once and does not follow a target that moves on.
    mGuideAnim->Object().ResetLocalPose();
    mFollowGuideTm->ResetLocalPose();
    mCameraGuide->SetRotation(alignTm.Rotation());
    mCameraGuide->SetPosition(alignTm.Position() + Axis::Up * heightOffset);
    return PlayCameraAnim(*mGuideAnim, 1, {std::string(clipName)});
}

void VorBulletTimeCamera::ShakeCamera(float power, float duration, float delay) {
    mCameraGuide->GetOrAdd<CameraShaker>()->Shake(mCamTm, power, duration, delay);
}

void VorBulletTimeCamera::Return(bool clearOnly) {
    if (!clearOnly) GlideBack();
    KExtenstion::DelayedCall(mLerper, ReturnDuration, Bind(this, &VorBulletTimeCamera::Clear));
    mCameraType = CameraType::None;
}

void VorBulletTimeCamera::GlideBack() {
    switch (mCameraType) {
    case CameraType::Around:
    case CameraType::LeftSide: mAnim->CrossFade("NormalView", ReturnDuration); break;
    case CameraType::Top:
    case CameraType::Side: PlayOneWayView(-1); break;
    default:
        // Guided views come here. With no move under way there is nothing to lead back.
        if (!mLerper->IsMoving()) return;
        mLerper->FadeOut(VorSceneData::ViewCameraPos, VorSceneData::ViewCameraRot, CameraFovUtil::VertFov,
                         VorSceneData::ViewCameraNearDist, ReturnDuration);
    }
}

void VorBulletTimeCamera::Clear() {
    for (const Ref<Animator>& animator : {mAnim, mGuideAnim}) {
        animator->Stop();
        animator->SetEnabled(false);
    }
    mLerper->StopAllRoutines();
    mLerper->Stop();
    if (const auto shaker = mCameraGuide->Get<CameraShaker>()) shaker->SetEnabled(false);
    mCameraType = CameraType::None;
    mGuideAnim->Object().ResetLocalPose();
    // Last, after the animators, the lerper and the shaker have been stopped, or they could still
    // move the camera away from its rest.
    VorSceneData::RestView(*mCamera);
}

} // namespace Vorlane

/*
 * Blends a camera between its own view and a guide's. LerpToGuide stores both ends of the move;
 * OnLateUpdate then advances the clock, has Weight turn it into a share, and mixes position,
 * rotation, field of view and near plane by that. The share is back at 0 when the time is up, so
 * the camera has returned to its own view before the callback runs.
 */
#include "stage/camera/CameraLerper.h"

#include "engine/animation/ClipState.h"
#include "engine/render/Camera.h"
#include "foundation/KMath.h"
#include "stage/VorStage.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

const Vec3 FieldCenter{0, 0.7f, 0};

} // namespace

void CameraLerper::LerpToGuide(const Ref<SceneObject>& cameraTm, const Ref<ClipState>& guideAnim,
                               const Ref<SceneObject>& guideTm, float duration, float fov, float fade, Action onFinish,
                               bool reverseDirection, bool cameraAnimated) {
    SetEnabled(true);
    mCameraTm = cameraTm;
    mGuideAnim = guideAnim;
    mDestTm = guideTm;
    mDuration = duration;
    mFade = fade;
    mDestFov = fov;
    mOnFinish = std::move(onFinish);
    mReverseLookDir = reverseDirection;
    mCameraAnimated = cameraAnimated;
    mElapsed = 0;
    mTimeRate = 1;

    mCamera = cameraTm->Get<Camera>();
    if (!cameraAnimated) {
        mOrgCameraPos = cameraTm->Position();
        mOrgCameraRot = cameraTm->Rotation();
    }
    mOrgCameraFov = mCamera->FieldOfView;
    mOrgCameraNear = mCamera->NearClip;
}

void CameraLerper::FadeOut(Vec3 position, Quat rotation, float fov, float near, float fadeOutTime) {
    mOrgCameraPos = position;
    mOrgCameraRot = rotation;
    mOrgCameraFov = fov;
    mOrgCameraNear = near;
    SetEnabled(true);
    // Puts the end exactly one fade away, so that Weight is in its closing part from the next step
    // on. After 3 seconds, a fade of 0.5 makes the duration 3.5.
    mDuration = mElapsed + fadeOutTime;
    mFade = fadeOutTime;
}

void CameraLerper::Stop() {
    // Makes IsMoving false, so that a later Resume does not take the move up again.
    mDuration = mElapsed;
    SetEnabled(false);
}

void CameraLerper::SetTimeRate(float rate) {
    mTimeRate = rate;
    if (mGuideAnim) mGuideAnim->Speed = rate;
}

void CameraLerper::SetTime(float seconds) {
    mElapsed = seconds;
    if (mGuideAnim) mGuideAnim->Time = seconds;
}

void CameraLerper::AlignTo(const Ref<SceneObject>& target, float speed) {
    mAlignTo = target;
    mAlignSpeed = speed;
    // The rig is the guide's grandparent, so LerpToGuide must have set the guide before this is
    // called.
    mCameraAlignTm = mDestTm->Parent()->Parent();
}

void CameraLerper::OnUpdate() {
    if (!mAlignTo) return;
    // The cap keeps a long frame from overshooting the target: 0.2 seconds at a speed of 10 would
    // give a share of 2.
    const float share = std::min(1.f, Time::Delta() * mAlignSpeed);
    mCameraAlignTm->SetPosition(glm::mix(mCameraAlignTm->Position(), mAlignTo->Position(), share));
    mCameraAlignTm->SetRotation(mAlignTo->Rotation());
}

float CameraLerper::Weight() const {
    const float remaining = mDuration - mElapsed;
    // Tested before the fade, so that a move without one also ends at 0. With a duration of 4 and
    // a fade of 1, the weight is 0.5 at 0.5 seconds, 1 at 2 and 0.25 at 3.75.
    if (remaining <= 0) return 0;
    if (mFade <= 0) return 1;
    return KMath::Saturate((remaining < mFade ? remaining : mElapsed) / mFade);
}

void CameraLerper::OnLateUpdate() {
    if (!mCamera || !Vor::Stage || Vor::Stage->IsPaused()) return;
    mElapsed += Time::Delta() * mTimeRate;

    // The camera travels first and turns and zooms late, so that it keeps the field in view on the way.
    const float weight = Weight();
    // Halfway through a fade the camera has covered half the distance but only 0.0625 of the turn
    // and zoom.
    const float lateWeight = KMath::Pow(weight, 4);
    const Vec3 position =
        glm::mix(mCameraAnimated ? mCameraTm->Position() : mOrgCameraPos, mDestTm->Position(), weight);
    const Quat from = mCameraAnimated ? LookRotation(FieldCenter - position) : mOrgCameraRot;
    const Quat to = mDestTm->Rotation() * Euler(0, mReverseLookDir ? 180 : 0, 0);
    mCameraTm->SetPosition(position);
    mCameraTm->SetRotation(Slerp(from, to, lateWeight));
    mCamera->FieldOfView = KMath::Lerp(mOrgCameraFov, mDestFov, lateWeight);
    mCamera->NearClip = KMath::Lerp(mOrgCameraNear, NearDist, weight);

    if (mElapsed < mDuration) return;
    // Disabled first, so that the callback can start the next move.
    SetEnabled(false);
    // Calls a copy, because the callback may start a move that replaces mOnFinish while it is
    // still running.
    if (const Action onFinish = mOnFinish) onFinish();
}

} // namespace Vorlane

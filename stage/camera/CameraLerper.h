#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"

namespace Flint {
class Camera;
class ClipState;
} // namespace Flint

namespace Vorlane {

/// Flies a camera to a moving guide and back again. It sits on the guide's rig and is enabled only while it moves; a
/// move follows its own time rate and waits while the stage is paused.
class CameraLerper : public Flint::Behaviour {
public:
    /// The near plane at the guide, which may be very close to the fighter.
    static constexpr float NearDist = 0.05f;

    /// `guideAnim` may be empty. With `cameraAnimated` something else moves the camera, and the move starts from
    /// wherever that has put it.
    void LerpToGuide(const Flint::Ref<Flint::SceneObject>& cameraTm, const Flint::Ref<Flint::ClipState>& guideAnim,
                     const Flint::Ref<Flint::SceneObject>& guideTm, float duration, float fov, float fade,
                     Flint::Action onFinish, bool reverseDirection, bool cameraAnimated);
    /// Ends the move within `fadeOutTime`, at the given view.
    void FadeOut(Flint::Vec3 position, Flint::Quat rotation, float fov, float near, float fadeOutTime);

    void Pause() { SetEnabled(false); }
    /// Nothing when no move was left unfinished.
    void Resume() { SetEnabled(IsMoving()); }
    /// Drops the move where it is, without its callback.
    void Stop();
    /// Also while it is paused.
    bool IsMoving() const { return mElapsed < mDuration; }
    void SetTimeRate(float rate);
    void SetDuration(float seconds) { mDuration = seconds; }
    void SetTime(float seconds);
    /// Makes the guide's rig follow `target`.
    void AlignTo(const Flint::Ref<Flint::SceneObject>& target, float speed);

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    /// 0 at the camera's own view, 1 at the guide.
    float Weight() const;

    Flint::Ref<Flint::SceneObject> mCameraTm;
    Flint::Ref<Flint::SceneObject> mDestTm;
    Flint::Ref<Flint::ClipState> mGuideAnim;
    Flint::Ref<Flint::Camera> mCamera;
    Flint::Ref<Flint::SceneObject> mAlignTo;
    Flint::Ref<Flint::SceneObject> mCameraAlignTm;
    float mAlignSpeed = 0;
    Flint::Action mOnFinish;
    float mDuration = 0;
    float mFade = 0;
    float mElapsed = 0;
    float mDestFov = 0;
    bool mReverseLookDir = false;
    bool mCameraAnimated = false;
    Flint::Vec3 mOrgCameraPos;
    Flint::Quat mOrgCameraRot;
    float mOrgCameraFov = 0;
    float mOrgCameraNear = 0;
    float mTimeRate = 1;
};

} // namespace Vorlane

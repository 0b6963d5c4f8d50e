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
class CameraLerper : public Behaviour {
public:
    /// The near plane at the guide, which may be very close to the fighter.
    static constexpr float NearDist = 0.05f;

    /// `guideAnim` may be empty. With `cameraAnimated` something else moves the camera, and the move starts from
    /// wherever that has put it.
    void LerpToGuide(const Ref<SceneObject>& cameraTm, const Ref<ClipState>& guideAnim, const Ref<SceneObject>& guideTm,
                     float duration, float fov, float fade, Action onFinish, bool reverseDirection,
                     bool cameraAnimated);
    /// Ends the move within `fadeOutTime`, at the given view.
    void FadeOut(Vec3 position, Quat rotation, float fov, float near, float fadeOutTime);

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
    void AlignTo(const Ref<SceneObject>& target, float speed);

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    /// 0 at the camera's own view, 1 at the guide.
    float Weight() const;

    Ref<SceneObject> mCameraTm;
    Ref<SceneObject> mDestTm;
    Ref<ClipState> mGuideAnim;
    Ref<Camera> mCamera;
    Ref<SceneObject> mAlignTo;
    Ref<SceneObject> mCameraAlignTm;
    float mAlignSpeed = 0;
    Action mOnFinish;
    float mDuration = 0;
    float mFade = 0;
    float mElapsed = 0;
    float mDestFov = 0;
    bool mReverseLookDir = false;
    bool mCameraAnimated = false;
    Vec3 mOrgCameraPos;
    Quat mOrgCameraRot;
    float mOrgCameraFov = 0;
    float mOrgCameraNear = 0;
    float mTimeRate = 1;
};

} // namespace Vorlane

#pragma once

#include "combat/bullet_time/BulletAction.h"
#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"

namespace Flint {
class Animator;
class Camera;
class ClipState;
} // namespace Flint

namespace Vorlane {

class CameraLerper;

/// The crane of one stage camera, kept by the stage camera for the whole game. Wide views of the field are clips on the
/// camera itself. For close ones a guide is set down on a fighter and plays a clip of its own, and a lerper flies the
/// camera to it. docs/showpieces.md says how such clips are written.
class VorBulletTimeCamera : public Flint::RefTarget {
public:
    enum class CameraType { None, Top, Side, Around, LeftSide, Front };

    /// The length of the slow poses and of their guide clips.
    static constexpr float ZoomCameraDuration = 3;
    static constexpr float ReturnDuration = 1;

    VorBulletTimeCamera(const Flint::Ref<Flint::Camera>& camera, const Flint::Ref<Flint::SceneObject>& cameraGuide);

    /// Starts one of the replay's wide views.
    void Prepare(bool isVersusMode);
    /// Closes in on a slow shot. Answers the rate at which the replay must run for the zoom to last as recorded.
    float PlayZoom(BulletZoomCameraAction data, VorPlayer& player, Flint::Action onFinish, float lerperDuration,
                   bool skipPlayerAnim);
    /// The same for a plain shot in the direction that he faces.
    float PlayZoom(VorPlayer& player, float lerperDuration, bool skipPlayerAnim);
    /// Lasts until another move replaces it.
    void FrontView(const Flint::SceneObject& target, float heightOffset, float fadeTime);
    void PlayCustomAnim(const Flint::SceneObject& alignTm, std::string_view cameraAnimName, float duration, float fade,
                        Flint::Action onFinish = {});
    void ShakeCamera(float power, float duration, float delay);

    /// Glides back to the resting view, or with `clearOnly` stays where it is for as long and then jumps there.
    void Return(bool clearOnly);
    /// Drops every move, without its callback, and stands at the resting view.
    void Clear();

    /// Plays the clips one after the other; backwards for a speed below 0. Answers the first.
    static Flint::Ref<Flint::ClipState> PlayCameraAnim(Flint::Animator& animComp, float speed,
                                                       const std::vector<std::string>& anim);

    CameraLerper& Lerper() const { return *mLerper; }
    CameraType Type() const { return mCameraType; }

private:
    void PlayOneWayView(float direction);
    void GlideBack();
    std::string ZoomClipName(const VorPlayer& player, std::string_view pose) const;
    Flint::Ref<Flint::ClipState> StartGuide(const Flint::SceneObject& alignTm, float heightOffset,
                                            std::string_view clipName);

    Flint::Ref<Flint::Camera> mCamera;
    Flint::Ref<Flint::SceneObject> mCamTm;
    Flint::Ref<Flint::Animator> mAnim;
    CameraType mCameraType = CameraType::None;
    Flint::Ref<Flint::SceneObject> mCameraGuide;
    Flint::Ref<Flint::Animator> mGuideAnim;
    Flint::Ref<Flint::SceneObject> mFollowGuideTm;
    Flint::Ref<CameraLerper> mLerper;
};

} // namespace Vorlane

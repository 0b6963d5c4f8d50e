#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "tools/view/ViewOptions.h"

namespace Flint {
class Animator;
class Camera;
class ClipState;
} // namespace Flint

namespace Vorlane {

/// vorlane-view: puts a template into a scene of its own, points a camera at it and takes a picture.
class TemplateViewer {
public:
    /// Non-zero after a fault in the content, an error-log line or a picture that could not be written.
    static int Main(int argc, char** argv);

    explicit TemplateViewer(ViewOptions options);

    Flint::Image TakePicture();

private:
    Flint::Image TakeSheet();
    std::vector<Flint::Ref<Flint::ClipState>> ChosenClips(Flint::Animator& animator) const;
    ViewOptions::Framing ChooseFraming() const;
    void SetUpCamera();
    void Aim(Flint::Vec3 eye, Flint::Vec3 at, float fieldOfView);
    void FitSubject();
    void ShowCanvas();
    /// On a background, the first seven other templates take its shadow slots.
    void CastShadows();
    void TimeFrames();

    ViewOptions mOptions;
    Flint::Scene mScene;
    Flint::Ref<Flint::SceneObject> mSubject;
    std::vector<Flint::Ref<Flint::SceneObject>> mExtras;
    Flint::Ref<Flint::Camera> mCamera;
    /// All the room that the subject takes while its clips play.
    std::optional<Flint::Bounds> mSweep;
};

} // namespace Vorlane

/*
 * Fits the camera's view to the screen's shape and shares the results through statics. OnCreate
 * has to store the aspect ratio first, since the figures after it are worked out from it.
 */
#include "stage/camera/CameraFovUtil.h"

#include "engine/render/Camera.h"
#include "engine/scene/BehaviourType.h"
#include "engine/widgets/Canvas.h"
#include "foundation/KMath.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

FLINT_REGISTER(CameraFovUtil);

void CameraFovUtil::OnCreate() {
    Camera& camera = *Object().Get<Camera>();
    AspectRatio = camera.Aspect();
    VertFov = Widened(DefaultVertFov);
    camera.FieldOfView = VertFov;
    LengthScale = DefaultAspectRatio / AspectRatio;
    CharacterScale = KMath::RatioToValue(AspectRatio, 4.f / 3, DefaultAspectRatio, 3, 2.5f);
}

bool CameraFovUtil::SetAnimated(std::string_view property, Vec4 value) {
    if (property != "Fov") return false;
    Object().Get<Camera>()->FieldOfView = Widened(value.x);
    return true;
}

float CameraFovUtil::AdjustFov(float fov) {
    // Visible width grows with the tangent of half the angle, so the ratio is applied there and
    // not to the angle itself. At 4:3 a view of 20 degrees becomes about 26.5.
    return 2 * KMath::RadToDeg(KMath::Atan(DefaultAspectRatio / AspectRatio * KMath::Tan(KMath::DegToRad(fov / 2))));
}

float CameraFovUtil::UIWidthPixel() {
    return Canvas::DesignSize.x * std::max(AspectRatio / DefaultAspectRatio, 1.f);
}

float CameraFovUtil::UIHeightPixel() {
    return Canvas::DesignSize.y * std::max(LengthScale, 1.f);
}

} // namespace Vorlane

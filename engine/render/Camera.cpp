/*
 * Turns the camera's settings and its object's pose into matrices, point conversions and one drawn
 * view. The conversions between world and viewport share the view's half extent at a distance, and
 * those between viewport and screen share the pixel rectangle. Rendering calls the listeners
 * around the drawing of the scene, which gathers and sorts the draws, sets target, viewport and
 * view, and then lays down the backdrop before everything else.
 */
#include "engine/render/Camera.h"

#include "engine/host/Screen.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/BehaviourType.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Flint {

FLINT_REGISTER(Camera);

Ref<Camera> Camera::Main() {
    return RenderSystem::Get().MainCamera;
}

void Camera::OnCreate() {
    if (IsMain) RenderSystem::Get().MainCamera = this;
}

void Camera::OnEnable() {
    RenderSystem::Get().Cameras.Add(*this);
}

void Camera::OnDisable() {
    RenderSystem::Get().Cameras.Remove(*this);
    // A screen's picture and depth are several megabytes, and an idle camera may wait long to be shown again.
    mBackdrop.Forget();
}

Vec2 Camera::TargetSize() const {
    return Target ? Vec2(Target->Width(), Target->Height()) : Screen::Size();
}

Rect Camera::PixelRect() const {
    return Rect::FromCorners(Viewport.Min() * TargetSize(), Viewport.Max() * TargetSize());
}

float Camera::Aspect() const {
    // At least one pixel a side, so that a collapsed rectangle still gives a finite, nonzero
    // ratio.
    const Vec2 size = glm::max(PixelRect().Size(), 1.f);
    return size.x / size.y;
}

// The inverse of the object's pose without its scale: the conjugate undoes a unit rotation, and
// the position is turned by it and negated.
Mat4 Camera::ViewMatrix() const {
    const Quat back = glm::conjugate(Object().Rotation());
    return ComposeMatrix(back * -Object().Position(), back, Vec3(1));
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 half = HalfExtent(NearClip);
    return Orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, NearClip, FarClip)
                        : glm::perspectiveLH_NO(glm::radians(FieldOfView), Aspect(), NearClip, FarClip);
}

// With a perspective field of view of 60 degrees, a distance of 10 gives a half height of 10 *
// tan(30°), about 5.77. An orthographic view ignores the distance.
Vec2 Camera::HalfExtent(float distance) const {
    return Vec2(Aspect(), 1) * (Orthographic ? OrthographicSize : distance * std::tan(glm::radians(FieldOfView) / 2));
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    const Vec3 seen = MultiplyPoint(ViewMatrix(), world);
    const Vec2 half = HalfExtent(seen.z);
    // In perspective the view shrinks to a point at the camera's own plane, and the division below
    // would fail. Behind the camera the extent is negative, which mirrors x and y, so check that z
    // is positive before using them.
    if (half.y == 0) return {0, 0, seen.z};
    return {Vec2(seen) / half * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
    const Vec3 seen((Vec2(viewport) * 2.f - 1.f) * HalfExtent(viewport.z), viewport.z);
    return Object().Position() + Object().Rotation() * seen;
}

Vec3 Camera::ViewportToScreen(Vec3 viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.Min() + Vec2(viewport) * pixels.Size(), viewport.z};
}

Vec3 Camera::ScreenToViewport(Vec3 screen) const {
    const Rect pixels = PixelRect();
    return {(Vec2(screen) - pixels.Min()) / glm::max(pixels.Size(), 1.f), screen.z};
}

Ray Camera::ViewportToRay(Vec2 viewport) const {
    const Vec3 start = ViewportToWorld({viewport, NearClip});
    return {start, Normalized(ViewportToWorld({viewport, FarClip}) - start, Axis::Forward)};
}

bool Camera::MaySee(const Bounds& box) const {
    // Sums and differences of the fourth row with the others are the six clip planes, pointing
    // inwards. Only the sign of each result counts, so the planes need no normalizing. A box
    // outside near a corner of the view may still pass.
    const Mat4 rows = glm::transpose(ProjectionMatrix() * ViewMatrix());
    const auto outside = [&](Vec4 plane) {
        return glm::dot(plane, Vec4(box.center, 1)) + glm::dot(glm::abs(Vec3(plane)), box.Extents()) < 0;
    };
    for (int axis = 0; axis < 3; ++axis) {
        if (outside(rows[3] + rows[axis]) || outside(rows[3] - rows[axis])) return false;
    }
    return true;
}

void Camera::Render() {
    Object().Send<CameraListener>(std::mem_fn(&CameraListener::OnPreRender));
    DrawScene();
    Object().Send<CameraListener>(std::mem_fn(&CameraListener::OnPostRender));
}

void Camera::DrawScene() {
    const Rect pixels = PixelRect();
    if (pixels.width < 1 || pixels.height < 1) return;

    DrawList draws(*this);
    const Lighting& lighting = SceneLighting::For(Sees);
    Graphics::SetTarget(Target);
    Graphics::SetViewport(pixels);
    Graphics::SetView(ViewMatrix(), ProjectionMatrix(), lighting);

    const Color background = lighting.Backdrop.value_or(BackgroundColor);
    // Drawing the backdrop fills the viewport with the background colour, which would wipe out
    // what `Nothing` is to keep, and it needs a depth buffer. Otherwise those draws stay in the
    // list.
    const bool mayCover = Clear != CameraClear::Nothing && (!Target || Target->HasDepth());
    const std::vector<DrawCall> backdrop = mayCover ? draws.TakeBackdrop() : std::vector<DrawCall>();
    if (!backdrop.empty())
        mBackdrop.Draw({ProjectionMatrix() * ViewMatrix(), pixels, TargetSize(), background, lighting,
                        !Target && Display::KeepsBackdropsSmoothed()},
                       backdrop);
    else {
        mBackdrop.Forget();
        if (Clear == CameraClear::Color) Graphics::Clear(background);
    }
    // With `Depth`, clearing is left to the list, which does it only once a draw needs depth and
    // no backdrop has been laid down.
    draws.Draw(/*staleDepth=*/Clear == CameraClear::Depth);
}

} // namespace Flint

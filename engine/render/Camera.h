#pragma once

#include "engine/core/Math.h"
#include "engine/render/BackdropCache.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Layers.h"

namespace Flint {

class RenderTexture;

/// `Covered` clears nothing either, and promises that the camera's listener paints every pixel of the screen.
BOOST_DEFINE_ENUM_CLASS(CameraClear, Color, Depth, Nothing, Covered)

/// For a behaviour on a camera's object. The calls come only in frames that are drawn.
class CameraListener {
public:
    virtual ~CameraListener() = default;

    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
};

/// Draws the renderers of its layers as seen along its object's +z; the object's scale plays no part. Each
/// `CameraListener` on the same object is called before and after it renders.
///
/// Screen points are pixels from the bottom left of the target; viewport points run from 0 to 1 across the camera's
/// own rectangle. The z of both is the distance in front of the camera.
class Camera : public Behaviour {
public:
    /// Vertical, in degrees.
    float FieldOfView = 60;
    bool Orthographic = false;
    /// Half the height that an orthographic camera sees.
    float OrthographicSize = 5;
    float NearClip = 0.3f;
    float FarClip = 200;

    /// Cameras render from the lowest depth to the highest.
    float Depth = 0;
    LayerMask Sees;
    /// The share of the target that it draws into.
    Rect Viewport{0, 0, 1, 1};
    CameraClear Clear = CameraClear::Color;
    Color BackgroundColor = Color::Black();
    /// Null for the screen.
    std::shared_ptr<RenderTexture> Target;
    bool IsMain = false;

    /// The camera with `IsMain` that was created last, also while it is switched off.
    static Ref<Camera> Main();

    Rect PixelRect() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 ViewportToWorld(Vec3 viewport) const;
    Vec3 ViewportToScreen(Vec3 viewport) const;
    Vec3 ScreenToViewport(Vec3 screen) const;
    Vec3 WorldToScreen(Vec3 world) const { return ViewportToScreen(WorldToViewport(world)); }
    Vec3 ScreenToWorld(Vec3 screen) const { return ViewportToWorld(ScreenToViewport(screen)); }
    /// Rays start on the near plane and have unit direction.
    Ray ViewportToRay(Vec2 viewport) const;
    Ray ScreenToRay(Vec2 screen) const { return ViewportToRay(ScreenToViewport({screen, 0})); }

    /// False only when the box lies wholly outside the view.
    bool MaySee(const Bounds& box) const;

    /// Draws now, with the calls before and after.
    void Render();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half the width and height of the view at a distance.
    Vec2 HalfExtent(float distance) const;
    Vec2 TargetSize() const;
    void DrawScene();

    BackdropCache mBackdrop;

    FLINT_BEHAVIOUR(Camera, Behaviour, FieldOfView, Orthographic, OrthographicSize, NearClip, FarClip, Depth, Sees,
                    Viewport, Clear, BackgroundColor, IsMain)
};

} // namespace Flint

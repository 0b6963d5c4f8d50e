#pragma once

#include "app/Vor.h"
#include "engine/animation/Animatable.h"
#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Sits on the main camera. When it is created it widens the view for screens narrower than 16:9, so that the whole
/// field always shows, and publishes the figures that depend on the screen's shape.
/// A clip sets its property "Fov", as meant for 16:9, to have that widened likewise.
class CameraFovUtil : public Flint::Behaviour, public Flint::Animatable {
public:
    static constexpr float DefaultVertFov = 20;
    static constexpr float DefaultAspectRatio = 16.f / 9;

    static inline float VertFov = DefaultVertFov;
    static inline float AspectRatio = DefaultAspectRatio;
    static inline float LengthScale = 1;
    static inline float CharacterScale = 2.5f;

    /// The vertical field of view that shows as much from side to side as `fov` does at 16:9.
    static float AdjustFov(float fov);
    /// The same on narrower screens only.
    static float Widened(float fov) { return std::max(AdjustFov(fov), fov); }
    static float UIWidthPixel();
    static float UIHeightPixel();

private:
    void OnCreate() override;
    bool SetAnimated(std::string_view property, Flint::Vec4 value) override;

    FLINT_BEHAVIOUR(CameraFovUtil, Flint::Behaviour)
};

} // namespace Vorlane

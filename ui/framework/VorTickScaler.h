#pragma once

#include "engine/core/Curve.h"
#include "engine/widgets/Widget.h"

#include <limits>

namespace Vorlane {

/// A short pulse of scale, and optionally of colour, with which a widget shows that its value changed.
class VorTickScaler : public Flint::Behaviour {
public:
    /// The factor over the pulse; without keys it is 1.
    Flint::Curve ScaleCurve{{{0, 1.5f, -1.5f, -1.5f}, {1, 1, 0, 0}}};
    float Duration = 0.3f;
    /// Adds the factors to the base scale instead of multiplying.
    bool AdditiveScale = false;
    Flint::Color TickColor = Flint::Color::Clear();
    /// Flashes to `TickColor` as the pulse starts.
    Flint::Ref<Flint::Widget> TickColorWidget;
    /// A further factor on the width at the start, easing to 1.
    float ScaleAspect = 1;
    bool SetZScale = false;

    /// Starts the pulse, or starts it again.
    void Tick();
    /// For later pulses; the present scale stays.
    void SetBaseScale(float scale) { SetBaseScale(Flint::Vec3(scale)); }
    void SetBaseScale(Flint::Vec3 scale) { mBaseScale = scale; }
    void Reset();
    void Sample(float t);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// Unknown until the object first runs or it is set.
    std::optional<Flint::Vec3> mBaseScale;
    Flint::Color mBaseColor;
    float mTime = std::numeric_limits<float>::max();

    FLINT_BEHAVIOUR(VorTickScaler, Flint::Behaviour, ScaleCurve, Duration, AdditiveScale, TickColor, TickColorWidget,
                    ScaleAspect, SetZScale)
};

} // namespace Vorlane

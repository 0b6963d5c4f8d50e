#pragma once

#include "engine/core/Math.h"

#include <boost/describe.hpp>

#include <optional>

namespace Flint {

/// The light that a camera draws in. It starts as the game's daylight-neutral look, without fog or vignette.
struct Lighting {
    /// Directions point towards the light. Light colours are plain factors and may exceed 1.
    Vec3 KeyDirection{-0.45f, 0.70f, -0.55f};
    Vec3 KeyColor{0.52f, 0.50f, 0.44f};
    Vec3 SkyColor{0.58f, 0.65f, 0.82f};
    Vec3 GroundColor{0.36f, 0.35f, 0.52f};
    Vec3 RimDirection{0.75f, 0.25f, 0.60f};

    /// Its alpha is how much the fog covers at `FogEnd` and beyond.
    Color FogColor = Color::Clear();
    float FogStart = 15;
    float FogEnd = 28;

    /// Its alpha is how much it covers in the corners of the scenery.
    Color VignetteColor = Color::Clear();
    /// Takes the place of the camera's own background colour.
    std::optional<Color> Backdrop;

    bool operator==(const Lighting&) const = default;
};

BOOST_DESCRIBE_STRUCT(Lighting, (),
                      (KeyDirection, KeyColor, SkyColor, GroundColor, RimDirection, FogColor, FogStart, FogEnd,
                       VignetteColor, Backdrop))

} // namespace Flint

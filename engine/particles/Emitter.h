#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Math.h"

#include <boost/describe.hpp>

#include <optional>

namespace Flint {

/// Limits between which each particle draws a value of its own: "0.2 0.5", or one number for both.
struct Range {
    float Min = 0;
    float Max = 0;
};

void Parse(std::string_view text, Range& range);

enum class ParticleFacing {
    /// Flat to the camera.
    Camera,
    /// Its top points the way it flies, its face turns to the camera: sparks, rain.
    Velocity,
    /// Its top points the way it was thrown, however slowly: a muzzle flash, a tracer.
    Direction,
    /// Lies in the emitter's x-z plane: ripples, marks on the floor.
    Ground,
};
BOOST_DESCRIBE_ENUM(ParticleFacing, Camera, Velocity, Direction, Ground)

/// What a particle system throws and how it looks; docs/effects.md explains each field. Lengths are in the units of the
/// system's own object, times in seconds, and curves run from 0 to 1 over a particle's life.
struct Emitter {
    float Duration = 1;
    bool Looping = false;
    bool Prewarm = false;
    float Delay = 0;
    int Burst = 0;
    float Rate = 0;

    Vec3 Area;
    float Spread = 0;
    bool Planar = false;
    Range Offset;
    Range Speed;
    Vec3 Drift;
    Vec3 Gravity;
    float Drag = 0;
    float Sway = 0;
    float Orbit = 0;
    Range Lifetime{1, 1};
    bool WorldSpace = false;

    ParticleFacing Facing = ParticleFacing::Camera;
    Range Size{1, 1};
    Vec2 Shape{1, 1};
    float Pivot = 0.5f;
    Range Rotation;
    Range Spin;
    float Nudge = 0;
    Color Tint;
    std::optional<Color> OtherTint;
    std::optional<Color> EndTint;
    Curve SizeOverLife;
    Curve AlphaOverLife;
};

BOOST_DESCRIBE_STRUCT(Emitter, (),
                      (Duration, Looping, Prewarm, Delay, Burst, Rate, Area, Spread, Planar, Offset, Speed, Drift,
                       Gravity, Drag, Sway, Orbit, Lifetime, WorldSpace, Facing, Size, Shape, Pivot, Rotation, Spin,
                       Nudge, Tint, OtherTint, EndTint, SizeOverLife, AlphaOverLife))

} // namespace Flint

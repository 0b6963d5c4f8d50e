#pragma once

#include "engine/particles/Emitter.h"

#include <random>

namespace Flint {

struct MeshData;

/// One particle. All but its age is fixed at birth and its path is a formula, so ageing costs one addition and any
/// step, however long, ends in the same place.
struct Particle {
    /// The camera's position and axes, in the space that the particles live in.
    struct View {
        Vec3 Position;
        Vec3 Right;
        Vec3 Up;
        Vec3 Forward;
        bool Orthographic;
    };

    Particle(const Emitter& emitter, std::minstd_rand& random);

    /// Takes a newborn particle from the emitter's space into the world.
    void Transform(const Mat4& matrix);

    Vec3 PositionNow(const Emitter& emitter) const;
    Vec3 VelocityNow(const Emitter& emitter) const;
    void AddQuad(const Emitter& emitter, const View& view, MeshData& mesh) const;

    float Age = 0;
    float Lifetime;
    Vec3 Origin;
    Vec3 Direction;
    float Speed;
    float Size;
    float Rotation;
    float Spin;
    float SwayPhase;
    Color Tint;

private:
    /// Unit vectors along the quad's width and height.
    std::pair<Vec3, Vec3> Axes(const Emitter& emitter, const View& view, Vec3 sight) const;
};

} // namespace Flint

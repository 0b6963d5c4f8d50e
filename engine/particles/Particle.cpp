/*
 * Draws a particle's fixed traits at birth, then works out its place, velocity and quad from its
 * age alone. The emitter is passed in again at each call, so changes to its forces or curves also
 * show on particles already out. A particle thrown into the world is transformed once, before its
 * first use.
 */
#include "engine/particles/Particle.h"

#include "engine/render/Mesh.h"

namespace Flint {
namespace {

/// Radians a second, on x and on z; unequal, so that a flake wanders instead of circling.
constexpr float SwayRateX = 1.9f;
constexpr float SwayRateZ = 1.3f;

float Draw(std::minstd_rand& random, Range range = {0, 1}) {
    return std::lerp(range.Min, range.Max, static_cast<float>(random()) / static_cast<float>(std::minstd_rand::max()));
}

Vec3 DrawDirection(const Emitter& emitter, std::minstd_rand& random) {
    const float spread = glm::radians(emitter.Spread);
    if (emitter.Planar) {
        const float angle = Draw(random, {-spread, spread});
        return {std::sin(angle), std::cos(angle), 0};
    }
    // An even draw of z spreads directions evenly over the cap of a sphere around z; drawing the
    // angle evenly would crowd them at the middle. A spread of 60 degrees draws z from 0.5 to 1.
    const float z = Draw(random, {std::cos(spread), 1});
    const float around = Draw(random, {0, 2 * Pi});
    return {Vec2(std::cos(around), std::sin(around)) * std::sqrt(std::max(0.f, 1 - z * z)), z};
}

float OverLife(const Curve& curve, float life) {
    return curve.Empty() ? 1 : curve.Evaluate(life);
}

} // namespace

// Members are drawn in the order of their declaration, so reordering them changes what a given
// seed produces.
Particle::Particle(const Emitter& emitter, std::minstd_rand& random)
    : Lifetime(Draw(random, emitter.Lifetime)),
      Origin((Vec3{Draw(random), Draw(random), Draw(random)} - 0.5f) * emitter.Area),
      Direction(DrawDirection(emitter, random)),
      Speed(Draw(random, emitter.Speed)),
      Size(Draw(random, emitter.Size)),
      Rotation(Draw(random, emitter.Rotation)),
      Spin(Draw(random, emitter.Spin)),
      SwayPhase(Draw(random, {0, 2 * Pi})),
      Tint(Mix(emitter.Tint, emitter.OtherTint.value_or(emitter.Tint), Draw(random))) {
    Origin += Direction * Draw(random, emitter.Offset);
}

void Particle::Transform(const Mat4& matrix) {
    // The length of the x axis stands for the whole scale, as speed and size are single numbers.
    const float scale = glm::length(Vec3(matrix[0]));
    Origin = MultiplyPoint(matrix, Origin);
    Direction = Normalized(MultiplyVector(matrix, Direction), Axis::Forward);
    Speed *= scale;
    Size *= scale;
}

Vec3 Particle::PositionNow(const Emitter& emitter) const {
    // The integral of a speed that decays exponentially: with a drag of 2, one second covers about
    // 0.43 of the undamped way. Zero drag would divide by zero, so there it is plain age.
    const float coasted = emitter.Drag > 0 ? (1 - std::exp(-emitter.Drag * Age)) / emitter.Drag : Age;
    Vec3 position = Origin + Direction * (Speed * coasted) + (emitter.Drift + emitter.Gravity * (Age / 2)) * Age;
    if (emitter.Sway != 0)
        position +=
            Vec3(std::sin(SwayPhase + Age * SwayRateX), 0, std::cos(SwayPhase + Age * SwayRateZ)) * emitter.Sway;
    // Orbit comes last and turns the whole path about the vertical axis through the origin of the
    // particle's space.
    return emitter.Orbit == 0 ? position : AngleAxis(emitter.Orbit * Age, Axis::Up) * position;
}

Vec3 Particle::VelocityNow(const Emitter& emitter) const {
    return Direction * (Speed * std::exp(-emitter.Drag * Age)) + emitter.Drift + emitter.Gravity * Age;
}

std::pair<Vec3, Vec3> Particle::Axes(const Emitter& emitter, const View& view, Vec3 sight) const {
    if (emitter.Facing == ParticleFacing::Velocity || emitter.Facing == ParticleFacing::Direction) {
        const Vec3 along =
            emitter.Facing == ParticleFacing::Velocity ? Normalized(VelocityNow(emitter), Direction) : Direction;
        // Something flying straight along the line of sight has no cross product to use, so the
        // camera's right stands in.
        return {Normalized(glm::cross(along, sight), view.Right), along};
    }
    const bool lying = emitter.Facing == ParticleFacing::Ground;
    const Vec3 right = lying ? Axis::Right : view.Right;
    const Vec3 up = lying ? Axis::Forward : view.Up;
    const float angle = glm::radians(Rotation + Spin * Age);
    const float cos = std::cos(angle), sin = std::sin(angle);
    return {right * cos + up * sin, up * cos - right * sin};
}

void Particle::AddQuad(const Emitter& emitter, const View& view, MeshData& mesh) const {
    const float life = Age / Lifetime;
    Color color = emitter.EndTint ? Mix(Tint, *emitter.EndTint, life) : Tint;
    color.a *= OverLife(emitter.AlphaOverLife, life);

    const Vec3 position = PositionNow(emitter);
    const Vec3 sight = view.Orthographic ? view.Forward : Normalized(position - view.Position, view.Forward);
    const Vec2 size = emitter.Shape * (Size * OverLife(emitter.SizeOverLife, life));
    const auto [across, along] = Axes(emitter, view, sight);

    // The indices go first, because they start at the number of vertices before this quad.
    mesh.AddQuadIndices(static_cast<uint32_t>(mesh.Positions.size()));
    mesh.Colors.insert(mesh.Colors.end(), 4, Color32::From(color));
    for (const Vec2& uv : Mesh::Quad()->Data().UVs) {
        // The pivot is the part of the height that sits on the particle's position: 0.5 centres
        // the quad, 0 stands it on its lower edge.
        const Vec2 corner = (uv - Vec2(0.5f, emitter.Pivot)) * size;
        // Moves the quad towards the camera without changing its size.
        mesh.Positions.push_back(position - sight * emitter.Nudge + across * corner.x + along * corner.y);
        mesh.UVs.push_back(uv);
    }
}

} // namespace Flint

/*
 * Supplies the rotation, colour and intersection arithmetic behind the types in the header.
 * Normalized is the base of most of it: its fallback lets the rotation builders and Plane::Through
 * handle directions too short to use. The functions share no changing state. Angles enter and
 * leave in degrees and are radians only inside.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Flint {
namespace {

constexpr float Tiny = 1e-6f;

Vec3 AnyPerpendicular(Vec3 direction) {
    // The cross product vanishes when the direction is upright, and then Right is perpendicular to
    // it.
    return Normalized(glm::cross(Axis::Up, direction), Axis::Right);
}

float WrappedDegrees(float radians) {
    constexpr float Noise = 1e-4f;
    const float degrees = glm::degrees(radians);
    // Rounding noise just below zero becomes 0 instead of almost 360: -0.00005 gives 0, while -90
    // gives 270.
    return degrees < -Noise ? degrees + 360 : std::max(degrees, 0.f);
}

} // namespace

Vec3 Normalized(Vec3 v, Vec3 fallback) {
    const float length = glm::length(v);
    return length > Tiny ? v / length : fallback;
}

Quat Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, Axis::Up) * AngleAxis(degrees.x, Axis::Right) * AngleAxis(degrees.z, Axis::Forward);
}

Vec3 EulerAngles(Quat rotation) {
    const Mat3 m = glm::mat3_cast(rotation);
    // Column m[2] is where +z ends up. Its y is minus the sine of the pitch and its horizontal
    // length the cosine, so the pitch stays between -90 and 90 before wrapping.
    const float level = std::hypot(m[2].x, m[2].z);
    const float pitch = std::atan2(-m[2].y, level);
    // Looking straight up or down, yaw and roll are the same turn: give it all to the yaw.
    constexpr float Upright = 1e-4f;
    if (level < Upright) return {WrappedDegrees(pitch), WrappedDegrees(std::atan2(-m[0].z, m[0].x)), 0};
    return {WrappedDegrees(pitch), WrappedDegrees(std::atan2(m[2].x, m[2].z)),
            WrappedDegrees(std::atan2(m[0].y, m[1].y))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3() ? Quat() : glm::angleAxis(glm::radians(degrees), unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward, Axis::Forward);
    const Vec3 x = Normalized(glm::cross(up, z), AnyPerpendicular(z));
    return glm::normalize(glm::quat_cast(Mat3(x, glm::cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from), b = Normalized(to);
    const float cosine = glm::dot(a, b);
    // Opposite directions have no cross product to serve as the axis, so any perpendicular one
    // does for the half turn.
    if (cosine < Tiny - 1) return AngleAxis(180, AnyPerpendicular(a));
    // This is the half-angle quaternion before scaling: at a right angle both w and the axis
    // length are 1, which normalizes to a turn of 90 degrees.
    return glm::normalize(Quat(1 + cosine, glm::cross(a, b)));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, std::clamp(t, 0.f, 1.f)));
}

float AngleBetween(Vec3 a, Vec3 b) {
    // Using atan2 needs no unit vectors and stays precise near 0 and 180 degrees, where an arc
    // cosine does not.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const Mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

Color32 Color32::From(Color color) {
    const auto byte = [](float channel) {
        // The comparison also sends NaN to 0. A channel of 0.5 becomes 127.5 and rounds to 128.
        return channel > 0 ? uint8_t(std::lround(std::min(channel, 1.f) * 255)) : uint8_t(0);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    Vec3 reach;
    // Absolute values add up how far each moved edge reaches: a box of 2 by 1 by 1, turned 90
    // degrees about z, becomes 1 by 2 by 1.
    for (int axis = 0; axis < 3; ++axis)
        reach += glm::abs(Vec3(matrix[axis]) * size[axis]);
    return {MultiplyPoint(matrix, center), reach};
}

std::optional<float> Bounds::Intersect(const Ray& ray) const {
    // Starting at 0 rules out boxes behind the origin, since their leave is negative.
    float enter = 0, leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float low = Min()[axis] - ray.origin[axis], high = Max()[axis] - ray.origin[axis];
        const float speed = ray.direction[axis];
        // A ray parallel to these two faces either runs between them or misses; dividing by its
        // speed would be meaningless.
        if (speed == 0) {
            if (low > 0 || high < 0) return std::nullopt;
            continue;
        }
        enter = std::max(enter, std::min(low / speed, high / speed));
        leave = std::min(leave, std::max(low / speed, high / speed));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

Plane Plane::Through(Vec3 point, Vec3 normal) {
    const Vec3 unit = Normalized(normal, Axis::Up);
    return {unit, -glm::dot(unit, point)};
}

std::optional<float> Plane::Intersect(const Ray& ray) const {
    const float approach = glm::dot(normal, ray.direction);
    if (std::abs(approach) < Tiny) return std::nullopt;
    const float along = -DistanceTo(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

} // namespace Flint

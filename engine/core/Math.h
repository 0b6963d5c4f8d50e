#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <numbers>
#include <optional>

/// Space is left-handed: +x right, +y up, +z away from the viewer. Angles are degrees. Vectors start as zero,
/// rotations and matrices as the identity.
namespace Flint {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float Pi = std::numbers::pi_v<float>;

namespace Axis {
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Forward{0, 0, 1};
} // namespace Axis

/// The direction of `v`, or `fallback` when it is too short to have one.
Vec3 Normalized(Vec3 v, Vec3 fallback = {});

/// Turns about z, then x, then y. A positive yaw turns +z towards +x.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
/// The inverse of Euler, each angle in [0, 360).
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation whose +z is `forward` and whose +y is nearest to `up`. Sound for any input, also a zero or upright one.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
/// The shortest turn from one direction to another.
Quat FromToRotation(Vec3 from, Vec3 to);
/// Blends along the shorter arc; `t` is clamped to [0, 1].
Quat Slerp(Quat from, Quat to, float t);
float AngleBetween(Vec3 a, Vec3 b);

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale);
inline Vec3 MultiplyPoint(const Mat4& m, Vec3 point) {
    return m * Vec4(point, 1);
}
inline Vec3 MultiplyVector(const Mat4& m, Vec3 vector) {
    return m * Vec4(vector, 0);
}

/// A colour with channels from 0 to 1, not premultiplied. White unless told otherwise, so that it tints nothing.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color FromHex(uint32_t rgb, float alpha = 1) {
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color Mix(Color from, Color to, float t) {
    return from * (1 - t) + to * t;
}

/// A colour as textures and vertices store it.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    /// Clamps and rounds each channel.
    static Color32 From(Color color);
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

    friend bool operator==(const Color32&, const Color32&) = default;
};

/// A rectangle from its bottom left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// A box along the axes.
struct Bounds {
    Vec3 center;
    Vec3 size;

    static Bounds FromCorners(Vec3 min, Vec3 max) { return {(min + max) / 2.f, max - min}; }

    Vec3 Extents() const { return size / 2.f; }
    Vec3 Min() const { return center - Extents(); }
    Vec3 Max() const { return center + Extents(); }
    void Encapsulate(Vec3 point) { *this = FromCorners(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Bounds& other);
    /// The box around this one after `matrix` has moved it.
    Bounds Transformed(const Mat4& matrix) const;
    /// Where the ray enters, in lengths of its direction; 0 when it starts inside.
    std::optional<float> Intersect(const Ray& ray) const;
};

/// The points p with dot(normal, p) + distance = 0.
struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;

    static Plane Through(Vec3 point, Vec3 normal);

    float DistanceTo(Vec3 point) const { return glm::dot(normal, point) + distance; }
    /// How far along the ray the plane lies; nothing when it is parallel or behind.
    std::optional<float> Intersect(const Ray& ray) const;
};

} // namespace Flint

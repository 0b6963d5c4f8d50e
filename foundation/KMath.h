#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

/// Scalar helpers on 32-bit floats and ints. Trigonometry and powers compute in double precision and narrow the
/// result. Conversions to int stop at the ends of its range, and give 0 for not-a-number.
namespace KestLib::KMath {

inline constexpr float EPSILON = 1e-5f;
inline constexpr float PI = 3.1415925f;
inline constexpr int KEY_PRIMES = 4096;

constexpr float Abs(float x) {
    return x < 0 ? -x : x;
}
constexpr int Abs(int x) {
    return x < 0 ? static_cast<int>(0u - static_cast<unsigned>(x)) : x;
}

constexpr int Min(int a, int b) {
    return b < a ? b : a;
}
constexpr float Min(float a, float b) {
    return b < a ? b : a;
}
constexpr double Min(double a, double b) {
    return b < a ? b : a;
}
constexpr float Min(float a, float b, float c) {
    return Min(Min(a, b), c);
}
constexpr int Max(int a, int b) {
    return b > a ? b : a;
}
constexpr float Max(float a, float b) {
    return b > a ? b : a;
}
constexpr double Max(double a, double b) {
    return b > a ? b : a;
}
constexpr float Max(float a, float b, float c) {
    return Max(Max(a, b), c);
}

constexpr int Sign(int x) {
    return (x > 0) - (x < 0);
}
constexpr int Sign(float x) {
    return (x > 0) - (x < 0);
}

/// Unlike std::clamp, a reversed range is allowed: `min` is tested first.
constexpr float Clamp(float x, float min, float max) {
    return x < min ? min : Min(x, max);
}
constexpr int Clamp(int x, int min, int max) {
    return x < min ? min : Min(x, max);
}
constexpr float Saturate(float x) {
    return Clamp(x, 0.f, 1.f);
}

/// `x` is not clamped.
constexpr float Lerp(float a, float b, float x) {
    return (b - a) * x + a;
}

/// Where `x` lies between `min` and `max`, from 0 to 1.
constexpr float Ratio(float x, float min, float max) {
    if (min == max) return x < max ? 0.f : 1.f;
    return Saturate((x - min) / (max - min));
}

constexpr float RatioToValue(float x, float minX, float maxX, float minVal, float maxVal) {
    return Lerp(minVal, maxVal, Ratio(x, minX, maxX));
}

/// Eases in and out from `v1` to `v2`.
float CosLerp(float v1, float v2, float a);

/// Rounds up to a multiple of `align`, a power of two.
constexpr int Align(int value, int align) {
    const auto step = static_cast<unsigned>(align);
    return static_cast<int>((static_cast<unsigned>(value) + step - 1) & (0u - step));
}

constexpr bool IsSmall(float a) {
    return -EPSILON < a && a < EPSILON;
}
constexpr bool IsEqual(float a, float b) {
    return IsSmall(a - b);
}

/// The step that reaches `dest` exactly when `remainTime` runs out.
constexpr float MoveTowards(float curr, float dest, float remainTime, float deltaTime) {
    return remainTime < deltaTime ? dest : (dest - curr) / remainTime * deltaTime + curr;
}

constexpr float MoveTowards(float curr, float dest, float maxDelta) {
    const float distance = dest - curr;
    if (distance == 0 || Abs(distance) < maxDelta) return dest;
    return distance > 0 ? curr + maxDelta : curr - maxDelta;
}

constexpr float DegToRad(float degree) {
    return degree * 0.017453292f;
}
constexpr float RadToDeg(float radian) {
    return radian * 57.29578f;
}

inline float Cos(float radian) {
    return static_cast<float>(std::cos(double{radian}));
}
inline float Sin(float radian) {
    return static_cast<float>(std::sin(double{radian}));
}
inline float Tan(float radian) {
    return static_cast<float>(std::tan(double{radian}));
}
inline float Acos(float value) {
    return static_cast<float>(std::acos(double{value}));
}
inline float Asin(float value) {
    return static_cast<float>(std::asin(double{value}));
}
inline float Atan(float value) {
    return static_cast<float>(std::atan(double{value}));
}
inline float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(double{y}, double{x}));
}
inline float Pow(float baseVal, float power) {
    return static_cast<float>(std::pow(double{baseVal}, double{power}));
}
inline float Sqrt(float x) {
    return std::sqrt(x);
}

int Ceiling(float x);
int Floor(float x);
/// The nearest integer; halves go to the even neighbour.
int Round(float x);
int Truncate(float x);
inline float Fract(float x) {
    return x - std::floor(x);
}

/// Brings an angle into [-PI, PI].
float NormalizeWinding(float r);
/// Brings an angle into (-180, 180].
float NormalizeWindingDegree(float degree);
/// The signed turn from one heading to another, in (-180, 180].
inline float DeltaAngle(float toDegree, float fromDegree) {
    return NormalizeWindingDegree(toDegree - fromDegree);
}

template <std::integral T>
constexpr int CountBits(T bits) {
    return std::popcount(static_cast<std::make_unsigned_t<T>>(bits));
}

bool IsPrimeNumber(uint32_t p);
/// The smallest prime above `p`, or the largest uint32_t when there is none.
uint32_t GetNextPrime(uint32_t p);
/// A prime not below `p` from a ladder whose rungs are about 2% apart. Throws std::out_of_range above the last.
uint32_t GetNextPrimeApproximate(uint32_t p);

} // namespace KestLib::KMath

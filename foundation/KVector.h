/*
 * Gives float vectors of two, three and four components their arithmetic through one base template
 * that is told its derived type. The base holds no data: it reaches the components through the
 * derived struct's table of member pointers, so one loop serves all three sizes. Arithmetic and
 * the minimum and maximum run through a shared componentwise step, while dot products and equality
 * convert to the engine's vectors first. The structs add the fields, the conversions and the
 * reorderings.
 */
#pragma once

#include "engine/core/Math.h"
#include "foundation/KMath.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace KestLib {

// Declared early so that KVector2 can name the larger vectors in its signatures; a body that
// returns one has to wait until the type is complete.
struct KVector3;
struct KVector4;

/// What the library's three float vectors have in common. They are plain values that convert to and from the
/// engine's vectors. Nothing guards a division: a zero length gives infinite or not-a-number components.
template <class V, int N>
struct KVectorOps {
    using EngineVector = glm::vec<N, float>;

    /// Throws std::out_of_range for an index that is no component.
    float& operator[](int index) { return static_cast<V&>(*this).*Component(index); }
    float operator[](int index) const { return Self().*Component(index); }

    // The left operand is taken by value, so the compound operator changes a copy and the caller's
    // vector stays as it was.
    friend V operator+(V a, const V& b) { return a += b; }
    friend V operator-(V a, const V& b) { return a -= b; }
    // A zero component turns into negative zero here, which equality and Hash treat as plain zero.
    friend V operator-(const V& a) { return a * -1.f; }
    // Works component by component: (1, 2) * (3, 4) is (3, 8). Use Dot for the scalar product.
    friend V operator*(V a, const V& b) { return a.Combine(b, std::multiplies{}); }
    friend V operator*(const V& a, float scalar) { return a * V(scalar); }
    friend V operator*(float scalar, const V& a) { return a * scalar; }
    // Divides once and multiplies by the reciprocal, so a result may differ in its last bit from
    // dividing the components themselves. (1, 0) / 0 gives infinity and not-a-number.
    friend V operator/(const V& a, float divisor) { return a * (1 / divisor); }
    // Compares exactly, with no tolerance for rounding.
    friend bool operator==(const V& a, const V& b) { return EngineVector(a) == EngineVector(b); }

    V& operator+=(const V& other) { return Combine(other, std::plus{}); }
    V& operator-=(const V& other) { return Combine(other, std::minus{}); }
    V& operator*=(float scalar) { return Combine(V(scalar), std::multiplies{}); }

    float Dot(const V& arg) const { return glm::dot(EngineVector(Self()), EngineVector(arg)); }
    float LengthSq() const { return Dot(Self()); }
    float Length() const { return KMath::Sqrt(LengthSq()); }
    // Leaves the vector itself unchanged, unlike Normalize: (3, 4) has length 5 and gives about
    // (0.6, 0.8).
    V Normal() const { return Self() / Length(); }
    // `onto` need not have unit length, because its squared length is divided out: (3, 4) onto (2,
    // 0) is (2, 0) * 6 / 4, which is (3, 0).
    V Project(const V& onto) const { return onto * (Dot(onto) / onto.LengthSq()); }

    /// Returns the length that the vector had.
    float Normalize() {
        // Read before the scaling, after which the old length could no longer be recovered.
        const float length = Length();
        *this *= 1 / length;
        return length;
    }

    void TakeMin(const V& m) {
        Combine(m, [](float own, float other) { return KMath::Min(own, other); });
    }
    void TakeMax(const V& m) {
        Combine(m, [](float own, float other) { return KMath::Max(own, other); });
    }

    float MaxComponent() const {
        // Starts from a component, not from zero, so that (-3, -1) gives -1. The sign counts: this
        // is not the largest magnitude.
        float largest = (*this)[0];
        for (int i = 1; i < N; ++i)
            largest = KMath::Max(largest, (*this)[i]);
        return largest;
    }

    /// Equal vectors hash alike, whatever the sign of their zeros.
    size_t Hash() const {
        // Zeros are left out because 0 and -0 compare equal but have different bits. Exclusive or
        // ignores the order, so (1, 2) and (2, 1) share a hash and a container tells them apart by
        // operator==.
        uint32_t hash = 0;
        for (int i = 0; i < N; ++i)
            if ((*this)[i] != 0) hash ^= std::bit_cast<uint32_t>((*this)[i]);
        return hash;
    }

private:
    // Only the vector itself derives from its operations, so that no other type can pose as V.
    constexpr KVectorOps() = default;
    friend V;

    const V& Self() const { return static_cast<const V&>(*this); }

    // The table is named only inside a member's body, which is instantiated once V is complete;
    // while the base class itself is being instantiated, V is not. The range is checked before the
    // table is read.
    static float V::* Component(int index) {
        if (index < 0 || index >= N) throw std::out_of_range("The vector has no such component");
        return V::Components[index];
    }

    // Overwrites this vector in place and returns it as V, so that operators can chain. Component
    // i depends on component i alone, which keeps the result right when `other` is this same
    // vector, as in a += a.
    template <class Operation>
    V& Combine(const V& other, Operation operation) {
        for (int i = 0; i < N; ++i)
            (*this)[i] = operation((*this)[i], other[i]);
        return static_cast<V&>(*this);
    }
};

struct KVector2 : KVectorOps<KVector2, 2> {
    float X = 0, Y = 0;
    // The order fixes what an index means. The number of entries must equal the base's N, which
    // bounds the index check and which the hash below derives from this table.
    static constexpr float KVector2::* Components[] = {&KVector2::X, &KVector2::Y};

    constexpr KVector2() = default;
    constexpr KVector2(float x, float y) : X(x), Y(y) {}
    // Explicit, so that a lone number does not silently become a vector. The base relies on it to
    // spread a scalar over the components.
    constexpr explicit KVector2(float f) : X(f), Y(f) {}
    KVector2(const Flint::Vec2& v) : X(v.x), Y(v.y) {}
    operator Flint::Vec2() const { return {X, Y}; }

    /// The vector turned a quarter turn clockwise.
    KVector2 Right() const { return {Y, -X}; }

    using KVectorOps::TakeMax;
    using KVectorOps::TakeMin;
    // Declaring these overloads would hide the base's functions of the same names, which is why
    // the using lines bring those back.
    void TakeMin(const KVector3& m);
    void TakeMax(const KVector3& m);

    std::string ToString() const;

    // The name spells the source of each result component in order, and a 0 or 1 in it stands for
    // that constant.
    KVector2 XX() const { return {X, X}; }
    KVector2 YY() const { return {Y, Y}; }
    KVector2 YX() const { return {Y, X}; }
    /// Three times X. Not in capitals like its neighbours, which would read as a marker left in the code.
    KVector3 Xxx() const;
    KVector3 YYY() const;
    KVector3 XY0() const;
    KVector3 XY1() const;
    KVector4 XXXX() const;
    KVector4 YYYY() const;
    KVector4 XXYY() const;
    KVector4 YYXX() const;
    KVector4 XYXY() const;
};

struct KVector3 : KVectorOps<KVector3, 3> {
    float X = 0, Y = 0, Z = 0;
    static constexpr float KVector3::* Components[] = {&KVector3::X, &KVector3::Y, &KVector3::Z};
    // Only declared here, since the struct is incomplete within its own body; the value follows
    // the struct.
    static const KVector3 Zero;

    constexpr KVector3() = default;
    constexpr KVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}
    constexpr KVector3(KVector2 xy, float z) : X(xy.X), Y(xy.Y), Z(z) {}
    constexpr explicit KVector3(float f) : X(f), Y(f), Z(f) {}
    KVector3(const Flint::Vec3& v) : X(v.x), Y(v.y), Z(v.z) {}
    operator Flint::Vec3() const { return {X, Y, Z}; }

    /// `x` is not clamped.
    static KVector3 Lerp(KVector3 a, KVector3 b, float x) { return a + (b - a) * x; }

    // The order matters: X cross Y is Z, and Y cross X is -Z. Parallel vectors give zero.
    KVector3 Cross(const KVector3& arg) const { return glm::cross(Flint::Vec3(*this), Flint::Vec3(arg)); }
    /// The vector scaled so that its Z becomes `scale`.
    KVector3 DivideByZ(float scale) const { return *this * (scale / Z); }

    std::string ToString() const;

    KVector2 XX() const { return {X, X}; }
    KVector2 YY() const { return {Y, Y}; }
    KVector2 ZZ() const { return {Z, Z}; }
    KVector2 XY() const { return {X, Y}; }
    KVector3 Xxx() const { return {X, X, X}; }
    KVector3 YYY() const { return {Y, Y, Y}; }
    KVector3 ZZZ() const { return {Z, Z, Z}; }
    KVector3 XY0() const { return {X, Y, 0}; }
    KVector3 XY1() const { return {X, Y, 1}; }
    KVector3 XZY() const { return {X, Z, Y}; }
    KVector3 YZX() const { return {Y, Z, X}; }
    KVector3 YXZ() const { return {Y, X, Z}; }
    KVector3 ZXY() const { return {Z, X, Y}; }
    KVector3 ZYX() const { return {Z, Y, X}; }
    // In an affine 4x4 transform, a last component of 0 ignores the translation, as a direction
    // needs, and 1 takes it in, as a point needs.
    KVector4 XYZ0() const;
    KVector4 XYZ1() const;
};

inline constexpr KVector3 KVector3::Zero{};

struct KVector4 : KVectorOps<KVector4, 4> {
    float X = 0, Y = 0, Z = 0, W = 0;
    static constexpr float KVector4::* Components[] = {&KVector4::X, &KVector4::Y, &KVector4::Z, &KVector4::W};

    constexpr KVector4() = default;
    constexpr KVector4(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}
    constexpr KVector4(KVector3 xyz, float w) : X(xyz.X), Y(xyz.Y), Z(xyz.Z), W(w) {}
    constexpr KVector4(KVector2 xy, KVector2 zw) : X(xy.X), Y(xy.Y), Z(zw.X), W(zw.Y) {}
    constexpr explicit KVector4(float f) : X(f), Y(f), Z(f), W(f) {}
    KVector4(const Flint::Vec4& v) : X(v.x), Y(v.y), Z(v.z), W(v.w) {}
    operator Flint::Vec4() const { return {X, Y, Z, W}; }

    // W itself is divided too: (2, 4, 6, 2) becomes (1, 2, 3, 1).
    KVector4 DivideByW() const { return *this / W; }

    std::string ToString() const;

    KVector2 XX() const { return {X, X}; }
    KVector2 YY() const { return {Y, Y}; }
    KVector2 ZZ() const { return {Z, Z}; }
    KVector2 XY() const { return {X, Y}; }
    KVector2 ZW() const { return {Z, W}; }
    KVector3 Xxx() const { return {X, X, X}; }
    KVector3 YYY() const { return {Y, Y, Y}; }
    KVector3 ZZZ() const { return {Z, Z, Z}; }
    KVector3 XYZ() const { return {X, Y, Z}; }
    KVector3 XZY() const { return {X, Z, Y}; }
    KVector3 YZX() const { return {Y, Z, X}; }
    KVector3 YXZ() const { return {Y, X, Z}; }
    KVector3 ZXY() const { return {Z, X, Y}; }
    KVector3 ZYX() const { return {Z, Y, X}; }
    KVector4 WZYX() const { return {W, Z, Y, X}; }
    KVector4 YZWX() const { return {Y, Z, W, X}; }
    KVector4 ZWXY() const { return {Z, W, X, Y}; }
    // Undoes YZWX: (1, 2, 3, 4) goes to (2, 3, 4, 1) there and to (4, 1, 2, 3) here.
    KVector4 WXYZ() const { return {W, X, Y, Z}; }
    KVector4 XYZ0() const { return {X, Y, Z, 0}; }
    KVector4 XYZ1() const { return {X, Y, Z, 1}; }
};

/// Has no members: transforms are the engine's matrices.
struct KMatrix {};

} // namespace KestLib

// Lets the vectors serve as keys of unordered containers. The constraints keep this specialisation
// off other types: V must have a component table and derive from the operations for exactly that
// many components.
template <class V>
    requires requires { V::Components; } && std::is_base_of_v<KestLib::KVectorOps<V, std::size(V::Components)>, V>
struct std::hash<V> {
    size_t operator()(const V& vector) const { return vector.Hash(); }
};

#pragma once

#include "foundation/KVector.h"

#include <limits>

namespace KestLib {

/// An axis-aligned box. Nothing keeps Min below Max; in the empty box it is above.
struct KBoundBox {
    KVector3 Min;
    KVector3 Max;

    KBoundBox() = default;
    explicit KBoundBox(KVector3 p) : Min(p), Max(p) {}
    KBoundBox(KVector3 min, KVector3 max) : Min(min), Max(max) {}

    /// The box that the first Add turns into the box of what was added.
    static KBoundBox Empty() {
        const KVector3 farthest(std::numeric_limits<float>::max());
        return {farthest, -farthest};
    }
    static KBoundBox FromCenterSize(KVector3 center, KVector3 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    static KBoundBox FromCenterSize(KVector3 center, float size) { return FromCenterSize(center, KVector3(size)); }

    KVector3 Center() const { return (Min + Max) * 0.5f; }
    KVector3 Size() const { return Max - Min; }

    /// Bits 0, 1 and 2 of `index` take X, Y and Z from Max.
    KVector3 Corner(int index) const {
        if (index < 0 || index > 7) throw std::out_of_range("A box has eight corners");
        return {index & 1 ? Max.X : Min.X, index & 2 ? Max.Y : Min.Y, index & 4 ? Max.Z : Min.Z};
    }

    void Add(KVector3 p) { Add(KBoundBox(p)); }
    void Add(const KBoundBox& bb) {
        Min.TakeMin(bb.Min);
        Max.TakeMax(bb.Max);
    }

    void Inflate(KVector3 dt) {
        Min -= dt;
        Max += dt;
    }
    void Inflate(float dx, float dy, float dz) { Inflate(KVector3(dx, dy, dz)); }
    void Inflate(float dx) { Inflate(KVector3(dx)); }

    /// Scales the box about its centre.
    void Scale(float s) { Inflate(Size() * (s - 1) * 0.5f); }
};

struct KBoundSphere {
    KVector3 Center;
    float Radius = 0;

    KBoundSphere() = default;
    KBoundSphere(KVector3 center, float radius) : Center(center), Radius(radius) {}

    KBoundBox GetBox() const { return {Center - KVector3(Radius), Center + KVector3(Radius)}; }
};

} // namespace KestLib

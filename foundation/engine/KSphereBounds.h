#pragma once

#include "engine/scene/Behaviour.h"
#include "foundation/KBounds.h"

namespace KestLib::Engine {

/// A character's shape as a few spheres on its bones, set in its template. Touches are tested against them, the scarf
/// slides round them, and the projector frames the character by them.
class KSphereBounds : public Flint::Behaviour {
public:
    struct Sphere {
        Flint::Ref<Flint::SceneObject> Bone;
        /// The centre, in the bone's space.
        Flint::Vec3 Offset;
        /// In world units, whatever the bone's scale.
        float Radius = 0;

        Flint::Vec3 WorldCenter() const { return Bone->TransformPoint(Offset); }

        BOOST_DESCRIBE_CLASS(Sphere, (), (Bone, Offset, Radius), (), ())
    };

    std::vector<Sphere> Spheres;
    Flint::Ref<Flint::SceneObject> PivotBone;

    KVector3 GetPivotPos() const { return PivotBone->Position(); }
    /// The box around the spheres in another frame, with a tenth to spare.
    KBoundBox GetBounds(const Flint::Mat4& worldToFrame = Flint::Mat4(1)) const;
    /// Whether the ray's line, which runs both ways, passes through a sphere.
    bool Intersect(const Flint::Ray& ray) const;

    FLINT_BEHAVIOUR(KSphereBounds, Flint::Behaviour, Spheres, PivotBone)
};

} // namespace KestLib::Engine

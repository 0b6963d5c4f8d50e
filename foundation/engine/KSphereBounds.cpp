/*
 * Derives a box and a ray test from the spheres' current world centres, so both follow the bones.
 */
#include "foundation/engine/KSphereBounds.h"

#include "engine/scene/BehaviourType.h"

namespace KestLib::Engine {

using namespace Flint;

FLINT_REGISTER(KSphereBounds);

KBoundBox KSphereBounds::GetBounds(const Mat4& worldToFrame) const {
    constexpr float Margin = 1.1f;
    KBoundBox box = KBoundBox::Empty();
    // Only the centres pass through the matrix; the radii stay in world units.
    for (const Sphere& sphere : Spheres)
        box.Add(KBoundSphere(MultiplyPoint(worldToFrame, sphere.WorldCenter()), sphere.Radius).GetBox());
    box.Scale(Margin);
    return box;
}

bool KSphereBounds::Intersect(const Ray& ray) const {
    return std::ranges::any_of(Spheres, [&](const Sphere& sphere) {
        const Vec3 toCenter = sphere.WorldCenter() - ray.origin;
        // The part of toCenter at right angles to the ray, given a direction of length 1. For (3,
        // 4, 0) and direction (1, 0, 0) it is (0, 4, 0), and 16 < 25 hits a sphere of radius 5.
        const Vec3 aside = toCenter - ray.direction * glm::dot(toCenter, ray.direction);
        return glm::dot(aside, aside) < sphere.Radius * sphere.Radius;
    });
}

} // namespace KestLib::Engine

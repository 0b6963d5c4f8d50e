/*
 * Casts rays against the colliders that are running, which OnEnable and OnDisable keep in a list
 * held by the scene. RaycastAll filters them by layer and reach and sorts the hits, and Raycast
 * takes the first. Intersect moves the ray into the object's space, where each shape supplies its
 * own IntersectLocal.
 */
#include "engine/scene/Collider.h"

#include "engine/scene/BehaviourType.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Flint {
namespace {

struct RunningColliders : SceneSystem {
    SafeList<Collider> list;
};

} // namespace

FLINT_REGISTER(BoxCollider);
FLINT_REGISTER(SphereCollider);

std::optional<RayHit> Collider::Raycast(const Ray& ray, LayerMask layers, float reach) {
    const std::vector<RayHit> hits = RaycastAll(ray, layers, reach);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RayHit> Collider::RaycastAll(const Ray& ray, LayerMask layers, float reach) {
    std::vector<RayHit> hits;
    Scene::System<RunningColliders>().list.ForEach([&](const Collider& collider) {
        if (!layers.Has(collider.Object().Layer())) return;
        if (const auto hit = collider.Intersect(ray); hit && hit->distance <= reach) hits.push_back(*hit);
    });
    // Hits at equal distances stay in the order of the list.
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

std::optional<RayHit> Collider::Intersect(const Ray& ray) const {
    // The direction is carried over without being normalised again, so local distances are world distances.
    const Ray unit{ray.origin, Normalized(ray.direction)};
    // On an object scaled by 2 the local direction has length 0.5, so a point 10 away in the
    // world, 5 away locally, still gives 10.
    const Mat4 toLocal = Object().WorldToLocal();
    const Ray local{MultiplyPoint(toLocal, unit.origin), MultiplyVector(toLocal, unit.direction)};
    // A zero direction would make the sphere test divide by zero.
    const auto distance = local.direction == Vec3() ? std::nullopt : IntersectLocal(local);
    if (!distance) return std::nullopt;
    return RayHit{const_cast<Collider*>(this), unit.At(*distance), *distance};
}

void Collider::OnEnable() {
    Scene::System<RunningColliders>().list.Add(*this);
}

void Collider::OnDisable() {
    Scene::System<RunningColliders>().list.Remove(*this);
}

std::optional<float> SphereCollider::IntersectLocal(const Ray& ray) const {
    const float speedSquared = glm::dot(ray.direction, ray.direction);
    // Where the ray passes closest to the centre; negative when that lies behind the origin. From
    // 5 away, aimed at the centre with radius 0.5 and unit direction, this is 5, halfChord is 0.5
    // and the hit is at 4.5.
    const float nearest = glm::dot(Center - ray.origin, ray.direction) / speedSquared;
    const Vec3 miss = ray.At(nearest) - Center;
    const float depthSquared = Radius * Radius - glm::dot(miss, miss);
    if (depthSquared < 0) return std::nullopt;
    const float halfChord = std::sqrt(depthSquared / speedSquared);
    // No hit when the far side is behind the origin; from inside the sphere the distance is 0.
    return nearest + halfChord < 0 ? std::nullopt : std::optional(std::max(nearest - halfChord, 0.f));
}

} // namespace Flint

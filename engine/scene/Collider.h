#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Layers.h"

#include <limits>
#include <optional>

namespace Flint {

class Collider;

struct RayHit {
    Ref<Collider> collider;
    Vec3 point;
    float distance = 0;
};

/// A shape in its object's space that rays can hit while it is running. Nothing collides with anything else.
class Collider : public Behaviour {
public:
    static constexpr float Endless = std::numeric_limits<float>::max();

    Vec3 Center;

    /// The nearest hit among all running colliders.
    static std::optional<RayHit> Raycast(const Ray& ray, LayerMask layers = {}, float reach = Endless);
    /// All hits, nearest first.
    static std::vector<RayHit> RaycastAll(const Ray& ray, LayerMask layers = {}, float reach = Endless);

    /// The hit on this collider alone, running or not.
    std::optional<RayHit> Intersect(const Ray& ray) const;
    Bounds WorldBounds() const { return LocalBounds().Transformed(Object().LocalToWorld()); }

protected:
    virtual Bounds LocalBounds() const = 0;
    virtual std::optional<float> IntersectLocal(const Ray& ray) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    FLINT_BEHAVIOUR(Collider, Behaviour, Center)
};

class BoxCollider : public Collider {
public:
    Vec3 Size{1};

protected:
    Bounds LocalBounds() const override { return {Center, Size}; }
    std::optional<float> IntersectLocal(const Ray& ray) const override { return LocalBounds().Intersect(ray); }

    FLINT_BEHAVIOUR(BoxCollider, Collider, Size)
};

class SphereCollider : public Collider {
public:
    float Radius = 0.5f;

protected:
    Bounds LocalBounds() const override { return {Center, Vec3(2 * Radius)}; }
    std::optional<float> IntersectLocal(const Ray& ray) const override;

    FLINT_BEHAVIOUR(SphereCollider, Collider, Radius)
};

} // namespace Flint

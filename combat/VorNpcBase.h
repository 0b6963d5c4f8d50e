#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"

namespace KestLib::Engine {
class KSphereBounds;
}

namespace Flint {
class BoxCollider;
}

namespace Vorlane {

/// Whoever stands in a slot of the field. Its object comes from the pool; the spawner places it, ticks it and passes
/// the common time rate on to it.
class VorNpcBase : public Flint::Behaviour {
public:
    /// A target plate above this hangs from the ceiling.
    static constexpr float CeilingHeight = 3;

    int SpawnIndex = -1;

    virtual Flint::Vec3 Position() const { return Object().Position(); }
    /// Exact is the body itself; otherwise a generous box around it.
    virtual bool CheckTouch(const Flint::Ray& ray, bool exact) const;
    /// Takes the frame's time, and applies its own rate.
    virtual void Tick(float deltaTime) = 0;
    /// Back to the pool.
    virtual void Release() = 0;
    virtual void SetTimeRate(float rate) = 0;
    virtual void SetPause(bool paused) = 0;
    virtual void SetActive(bool active) = 0;

protected:
    /// Either may be empty, and then is never touched.
    Flint::Ref<Flint::BoxCollider> mTouchBox;
    Flint::Ref<KestLib::Engine::KSphereBounds> mSphereBounds;

    FLINT_BEHAVIOUR(VorNpcBase, Flint::Behaviour)
};

} // namespace Vorlane

#pragma once

#include "engine/scene/Behaviour.h"
#include "presentation/background/BulletStep.h"

namespace Vorlane {

class VorBackground;
class VorLightProjection;

/// The behaviour on the root of every background template: where the player runs in and out, and the background's own
/// reactions to the stage, which `VorBackground` passes on.
class VorBgBase : public Flint::Behaviour {
public:
    Flint::Vec3 EnterPoint;
    Flint::Vec3 ExitPoint;
    float BulletCylinderRadius = 5;

    void SetBackground(const Flint::Ref<VorBackground>& background) { mBackground = background; }

    virtual void Init() {}
    virtual void Close() {}
    virtual Flint::Ref<VorLightProjection> GetLightProjection();
    /// Empty when the player has gone, or the slot was emptied.
    virtual void OnPlayerSpawn([[maybe_unused]] const Flint::Ref<Flint::Behaviour>& player) {}
    virtual void OnNpcSpawn([[maybe_unused]] int index, [[maybe_unused]] const Flint::Ref<Flint::Behaviour>& npc) {}
    virtual void OnBulletTime([[maybe_unused]] BulletStep step) {}

protected:
    Flint::Ref<VorBackground> mBackground;

    FLINT_BEHAVIOUR(VorBgBase, Flint::Behaviour, EnterPoint, ExitPoint, BulletCylinderRadius)
};

} // namespace Vorlane

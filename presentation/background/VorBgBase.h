#pragma once

#include "engine/render/MeshRenderer.h"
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

/// The rail yard, whose snow takes no notice of the stage.
class VorBgSnow : public VorBgBase {
    FLINT_BEHAVIOUR(VorBgSnow, VorBgBase)
};

/// The street, whose rain and rippling shadows all but stop while bullet time records.
class VorBgRainnyStreet : public VorBgBase {
public:
    static constexpr float TimeRateCoef = 0.03f;
    static constexpr float BulletTimeRate = 0.1f;

    void OnBulletTime(BulletStep step) override { SetTimeRate(step == BulletStep::Bullet ? BulletTimeRate : 1); }
    void SetTimeRate(float rate);

private:
    float mTimeRate = 1;

    FLINT_BEHAVIOUR(VorBgRainnyStreet, VorBgBase)
};

/// Marks a direct child of a background that stays when the bullet cylinder hides the props.
class VorBgNoHide : public Flint::Behaviour {
    FLINT_BEHAVIOUR(VorBgNoHide, Flint::Behaviour)
};

/// Records which renderers a merged mesh of props was made from.
class VorBgPartsCombiner : public Flint::Behaviour {
public:
    std::vector<Flint::Ref<Flint::MeshRenderer>> Sources;
    std::string MeshAssetPath;
    int SubMeshIndex = 0;

    FLINT_BEHAVIOUR(VorBgPartsCombiner, Flint::Behaviour, Sources, MeshAssetPath, SubMeshIndex)
};

} // namespace Vorlane

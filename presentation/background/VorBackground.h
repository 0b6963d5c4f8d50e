#pragma once

#include "engine/scene/Behaviour.h"
#include "presentation/background/BackgroundMarkers.h"
#include "presentation/background/BulletStep.h"

namespace Vorlane {

class VorBgBase;
class VorLightProjection;
class VorStage;

/// The stage's scenery. It lives on the stage object, loads and replaces the background, applies its markers, tells it
/// who stands where, and swaps its props for the bullet cylinder during replays and duels.
class VorBackground : public Flint::Behaviour {
public:
    void Init(const Flint::Ref<VorStage>& stage, std::string bgId);

    /// A sub-map of the background given to `Init`; failing that its plain id, then the snow's sub-map.
    void Load(int subIndex);
    /// Another background, or failing that the snow; the id given to `Init` stays.
    void Load(std::string_view bgId);
    void Load(const Flint::Ref<Flint::SceneObject>& bgObj);
    void Clear();

    const Flint::Ref<VorBgBase>& Instance() const { return mBgInst; }
    const Flint::Ref<VorLightProjection>& LightProjection() const { return mLightProjection; }

    /// Takes the player's or the NPC's own behaviour; an empty one means that nobody is there.
    void SetPlayer(const Flint::Ref<Flint::Behaviour>& player);
    void OnNpcSpawn(int index, const Flint::Ref<Flint::Behaviour>& npc);
    void OnBulletTime(BulletStep step);

    void ShowBulletCylinder(bool visible);
    void ScaleBulletCylinder(Flint::Vec3 scale);
    void SetPropVisible(bool visible);

    void OverrideScenePosition();

private:
    void LoadFirstOf(std::initializer_list<std::string> names);

    Flint::Ref<VorStage> mStage;
    Flint::Ref<Flint::SceneObject> mContainer;
    std::string mBackgroundId;
    Flint::Ref<VorBgBase> mBgInst;
    Flint::Ref<VorLightProjection> mLightProjection;
    BulletStep mBulletStep = BulletStep::None;
    std::vector<Flint::Ref<Flint::SceneObject>> mHiddenProps;
    Flint::Ref<Flint::SceneObject> mBulletCylinder;
};

} // namespace Vorlane

#pragma once

#include "presentation/audio/VorAudioAsset.h"
#include "presentation/figure/VorMeshHelper.h"

namespace Vorlane {

/// The root of a gun's template, whose barrel runs along +x and whose sights face +z. It carries the gun's sound and
/// effects, plays a queued muzzle flash when its delay is over, and throws the spent shell. Flashes and shells come
/// from the pool and go back by themselves, also when the gun is gone by then.
class VorGunMesh : public Flint::Behaviour {
public:
    VorAudioAsset ShotSound;
    std::shared_ptr<Flint::Texture> Icon;
    /// Without one the gun neither flashes nor throws shells.
    Flint::Ref<Flint::SceneObject> MuzzleEffect;
    Flint::Vec3 MuzzleOffset;
    /// What the stage shows where a shot lands; it has a default of its own.
    Flint::Ref<Flint::SceneObject> HitEffect;
    bool NoShell = false;

    /// `owner` is the player at whose feet the shells land; a preview has none. Throws for an unknown asset.
    static Flint::Ref<VorGunMesh> Create(std::string_view assetName, const Flint::Ref<Flint::Behaviour>& owner);
    void InitForLobby(const Flint::Ref<Flint::SceneObject>& parent, Flint::Vec3 pos);
    void Delete();

    /// Puts `dest` on the muzzle, with its +y along the barrel.
    void GetMuzzleTransform(Flint::SceneObject& dest) const;
    /// Takes the place of a flash that is still waiting.
    void EnqueMuzzleEffect(float delayTime, bool hidePreviousMuzzle);
    void ClearEnqueuedMuzzle();

    VorMeshHelper& MeshHelper();
    void SetTimeRate(float timeRate) { *mTimeRate = timeRate; }
    void SetMuzzleRate(float muzzleRate) { mMuzzleRate = muzzleRate; }

private:
    void OnUpdate() override;
    void OnDestroy() override;

    void HidePreviousMuzzle();
    void PlayMuzzleEffect();
    void ThrowShell();
    void LetLoose(Flint::SceneObject& pooled) const;

    Flint::Ref<Flint::Behaviour> mOwner;
    /// Seconds until the queued flash; 0 when there is none.
    float mMuzzleDelay = 0;
    Flint::Ref<Flint::SceneObject> mPrevMuzzleObj;
    std::optional<VorMeshHelper> mMeshes;
    /// Shared with the shells in flight.
    std::shared_ptr<float> mTimeRate = std::make_shared<float>(1.f);
    float mMuzzleRate = 1;

    FLINT_BEHAVIOUR(VorGunMesh, Flint::Behaviour, ShotSound, Icon, MuzzleEffect, MuzzleOffset, HitEffect, NoShell)
};

} // namespace Vorlane

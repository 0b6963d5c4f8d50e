#pragma once

#include "app/model/VorGameData.h"
#include "combat/VorNpcBase.h"
#include "presentation/audio/VorAudioAsset.h"
#include "presentation/figure/VorMeshHelper.h"
#include "stage/VorObjectPool.h"

namespace Flint {
class Animator;
class ClipState;
} // namespace Flint

namespace Vorlane {

/// Someone who must not be shot: a bystander in a slot, who leaves after a while, or the hostage whom an enemy holds in
/// front of himself, who stays until rescued.
class VorCivilian : public VorNpcBase {
public:
    VorAudioAsset SpawnSound;
    VorAudioAsset DeathSound;
    bool IsTargetPlate = false;

    /// The caller then sets SpawnIndex and calls Init.
    static Flint::Ref<VorCivilian> Acquire(const Row<VorGameData::NpcDataT>& civilianData, bool isHostage);
    static VorObjectPool::Type GetEnemyPoolType(const VorGameData::NpcDataT& civilianData);

    void Init();
    /// True when the shot kills. A forgiven shot spares a hostage, but not a bystander.
    bool OnDamage(int atk, bool exemptibleShot);
    /// Leaves unharmed.
    void OnSaved();

    bool CheckTouch(const Flint::Ray& ray, bool exact) const override {
        return !mFinished && VorNpcBase::CheckTouch(ray, exact);
    }
    void Tick(float deltaTime) override;
    void Release() override;
    void SetTimeRate(float rate) override;
    void SetPause(bool paused) override;
    void SetActive(bool active) override { Object().SetActive(active); }

    const Row<VorGameData::NpcDataT>& Data() const { return mCivilianData; }
    bool IsDead() const { return mDead; }
    VorMeshHelper& Meshes() { return mMeshes ? *mMeshes : mMeshes.emplace(Object()); }

private:
    void InitTransform(int index);
    void PlayAnim(std::string_view animName);
    void PlayPlateAnim(std::string_view standing, std::string_view hanging);
    Flint::Routine Die(bool covered);

    Row<VorGameData::NpcDataT> mCivilianData;
    bool mIsHostage = false;
    Flint::Ref<Flint::Animator> mAnim;
    Flint::Ref<Flint::ClipState> mAnimState;
    std::optional<VorMeshHelper> mMeshes;
    float mTimeRate = 1;
    float mDespawnTime = 0;
    bool mFinished = false;
    bool mDead = false;

    FLINT_BEHAVIOUR(VorCivilian, VorNpcBase, SpawnSound, DeathSound, IsTargetPlate)
};

} // namespace Vorlane

#pragma once

#include "app/model/VorGameData.h"
#include "combat/VorNpcBase.h"
#include "combat/enemies/VorEnemyAnimPos.h"
#include "combat/enemies/VorEnemyDestroyedPart.h"
#include "engine/core/Curve.h"
#include "foundation/KOptional.h"
#include "presentation/audio/VorAudioAsset.h"
#include "presentation/figure/VorMeshHelper.h"
#include "stage/VorObjectPool.h"
#include "ui/play/VorHudUI.h"

namespace Flint {
class Texture;
}

namespace Vorlane {

class VorCivilian;
class VorHpGauge;

/// An enemy, and the base of the bosses. He slides into his slot, counts down at his own time rate, fires once and
/// leaves, unless he is shot first. From the moment he begins to leave he is *finished*: he fades out, takes no more
/// hits, and then goes back to the pool.
class VorEnemy : public VorNpcBase {
public:
    enum class DespawnReason {
        Killed,
        FireAndLeave,
        RemoveAway,
        Bullet_Killed,
        Bullet_ReplayKilled,
        Bullet_ReplayLeave
    };
    /// Whether his slot is free as the fade begins, when it ends, or never, because he stood in none.
    enum class Vacate { Pre, Post, No };

    /// Armour, which breaks from the end of its list.
    std::vector<Flint::Ref<Flint::SceneObject>> NormalParts;
    std::vector<Flint::Ref<Flint::SceneObject>> HardParts;
    bool ShowNormalPartsForEasy = false;

    VorAudioAsset ShotSound;
    /// For the shot that kills the player.
    VorAudioAsset FinishShotSound;
    VorAudioAsset AppearSound;
    VorAudioAsset HitSound;
    VorAudioAsset DeathSound;

    Flint::Ref<Flint::SceneObject> MuzzleEffect;
    /// Without one there is no flash.
    Flint::Ref<Flint::SceneObject> MuzzleBase;
    Flint::Vec3 MuzzleOffset;
    Flint::Vec3 MuzzleRotation;

    /// For Easy, Normal, Hard, Heroic and Legendary.
    std::vector<std::shared_ptr<Flint::Texture>> TextureVariations;
    Flint::Vec3 HeadAimOffset;
    Flint::Ref<Flint::SceneObject> HeadAimBone;

    /// The caller then sets SpawnIndex and calls Init, or calls InitReplay.
    static Flint::Ref<VorEnemy> Acquire(const Row<VorGameData::EnemyDataT>& enemyData);
    static VorObjectPool::Type GetEnemyPoolType(const VorGameData::EnemyDataT& enemyData);

    virtual void Init(float adjustedAtkSpeed);
    /// As an actor in a replay: in no slot, without a gauge, and finished from the start.
    virtual void InitReplay(Flint::Vec3 pos);
    virtual void InitHpGauge();

    void Tick(float deltaTime) override;
    void Release() override;
    void SetTimeRate(float rate) override;
    void SetPause(bool paused) override;
    void SetActive(bool active) override;

    /// Starts the countdown again; above 0, with that length.
    virtual void ResetShootTimer(float newAtkSpeed);
    void OnFire();
    virtual void OnFireWithHostage();
    void PlayMuzzleEffect() const;
    /// True when this hit killed him.
    virtual bool OnDamage(int atk);

    virtual void Despawn(DespawnReason reason);
    virtual void PlayDeathAnim();
    virtual void OnPlayerRevived() { Despawn(DespawnReason::RemoveAway); }
    void DeathOnStageClear() { Despawn(DespawnReason::RemoveAway); }
    void DespawnOnBulletReplay(bool despawnAfterShot);

    /// Without a row, the phase's young woman.
    void TakeHostage(Row<VorGameData::NpcDataT> npcData = nullptr);
    /// Fading out, she is rescued; otherwise she is simply gone.
    void ReleaseHostage(bool fadeOut);
    void HostageDead() { mHostage = nullptr; }

    void ShowHpGauge(bool show);
    void UpdateUIPos();
    void ClearAttachedUI();
    /// (0, 0) without a head bone.
    Flint::Vec2 GetHeadAimScreenPos(const Flint::Camera& targetCamera) const;

    VorEnemyAnimPos& AnimPos() { return KestLib::Unwrap(mAnimPos); }
    const Row<VorGameData::EnemyDataT>& Data() const { return mEnemyData; }
    bool IsTargetPlate() const { return mEnemyData->difficulty == StageDifficulty::Shoot; }
    std::optional<VorHudUI::AttachedUI>& HpGaugeUI() { return mHpGaugeUI; }
    float TimeToShoot() const { return mTimeToShoot; }
    float TimeRate() const { return mTimeRate; }
    float TotalAtackTime() const { return mAdjustedAtkSpeed; }
    int CurrentHp() const { return mCurrentHp; }
    bool Finished() const { return mFinished; }
    Flint::Vec3 InitialPosition() const { return mInitialPos; }
    const Flint::Ref<VorCivilian>& Hostage() const { return mHostage; }

protected:
    void InitAnimAndPos(Flint::Vec3 pos, bool replay, Flint::Vec3 scale);
    void InitColor();
    void InitParts();
    void AttachHpGauge(VorObjectPool::Type type);
    void FadeOutAndVacate(Vacate vacate, float fadeOut, std::optional<Flint::Curve> despawnCurve = std::nullopt);

    Row<VorGameData::EnemyDataT> mEnemyData;
    float mAdjustedAtkSpeed = 0;
    float mTimeToShoot = 0;
    float mTimeRate = 1;
    int mCurrentHp = 0;
    bool mFinished = false;
    Flint::Vec3 mInitialPos;
    std::optional<VorEnemyAnimPos> mAnimPos;
    std::optional<VorMeshHelper> mMeshes;
    std::optional<VorEnemyDestroyedPart::PartsList> mParts;
    Flint::Ref<VorHpGauge> mHpGauge;
    std::optional<VorHudUI::AttachedUI> mHpGaugeUI;
    Flint::Ref<VorCivilian> mHostage;

private:
    void OnFadedOut(Vacate vacate);

    FLINT_BEHAVIOUR(VorEnemy, VorNpcBase, NormalParts, HardParts, ShowNormalPartsForEasy, ShotSound, FinishShotSound,
                    AppearSound, HitSound, DeathSound, MuzzleEffect, MuzzleBase, MuzzleOffset, MuzzleRotation,
                    TextureVariations, HeadAimOffset, HeadAimBone)
};

} // namespace Vorlane

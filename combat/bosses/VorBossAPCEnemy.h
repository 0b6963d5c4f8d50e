#pragma once

#include "combat/bosses/VorBossEnemy.h"
#include "engine/core/Curve.h"

namespace Vorlane {

/// The armoured vehicle. It cannot be hurt while it drives in; then its turret follows the player and shells the marks
/// on the floor, until it blows up in slow motion. Every hit on it feeds the skill shot, which is its weakness.
class VorBossAPCEnemy : public VorBossEnemy {
public:
    /// How long before a volley it braces itself.
    static constexpr float ReadyAnimDuration = 1.166f;

    /// The turret, with the turn that follows the aiming and its top speed in degrees a second.
    Flint::Ref<Flint::SceneObject> LookAtBone;
    Flint::Vec3 LookRotation;
    float LookAtSpeed = 0;
    Flint::Ref<Flint::SceneObject> BombEffect;
    Flint::Ref<Flint::SceneObject> DeathEffect;
    /// Its alpha over the destruction.
    Flint::Curve DespawnAlpha;

    void Init(float adjustedAtkSpeed) override;
    void InitReplay(Flint::Vec3 pos) override;
    void Tick(float deltaTime) override;
    void Release() override;
    bool OnDamage(int atk) override;
    void Despawn(DespawnReason reason) override;
    void OnBossFire(const VorBossAtkRange* atkRange) override;
    void PlayHitEffect(Flint::Vec2 viewportPos, const Flint::Ray& ray) override;

    void PlayBombEffect(Flint::Vec3 bombPos) const;
    bool IsInvincible() const { return mInvincible; }

private:
    struct BoneInfo {
        Flint::Ref<Flint::SceneObject> Bone;
        Flint::Vec3 Position;
        Flint::Quat Rotation;
    };

    void OnCreate() override;
    void OnLateUpdate() override;
    void InitHpGauge() override;
    void OnAttackTimeRemain(float remain) override;

    void OnArrived();
    void TurnTurret(float maxDegrees) const;
    void OnDestroyed(bool replay);

    float mLookAtSleep = 0;
    bool mReplay = false;
    bool mShotReady = false;
    bool mInvincible = false;
    /// The rest pose, since the wreck leaves bones where no other clip moves them.
    std::vector<BoneInfo> mBoneInfo;

    FLINT_BEHAVIOUR(VorBossAPCEnemy, VorBossEnemy, LookAtBone, LookRotation, LookAtSpeed, BombEffect, DeathEffect,
                    DespawnAlpha)
};

} // namespace Vorlane

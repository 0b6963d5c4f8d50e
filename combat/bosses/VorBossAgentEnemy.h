#pragma once

#include "combat/bosses/VorBossEnemy.h"

namespace Vorlane {

/// The rival gunman, whose body is a hero's. He leaps between three slots, the more readily the more he is hit, and
/// cannot be shot down: the hit that would kill him starts the duel, in which every blow counts as one.
class VorBossAgentEnemy : public VorBossEnemy {
public:
    static constexpr std::string_view BossGunAsset = "Weapon_Revol_3";
    static constexpr float DodgeTestInterval = 1;
    static constexpr float DodgeDuration = 0.25f;
    /// He shoots as showily as a hero with this chain.
    static constexpr int BossChainKillForCombo = 200;

    std::vector<VorAudioAsset> DamagedSound;

    void Init(float adjustedAtkSpeed) override;
    void Tick(float deltaTime) override;
    void Release() override;
    void SetTimeRate(float rate) override;
    bool OnDamage(int atk) override;
    void Despawn(DespawnReason reason) override;
    void OnPlayerRevived() override;
    void OnFireWithHostage() override;
    void OnBossFire(const VorBossAtkRange* atkRange) override;

    /// Adds to his chance of dodging, in per cent, for good.
    void SetDodgeProbability(float prob);
    void ConditionalDodge(float deltaTime);
    void Dodge(int index);
    void Dodge(Flint::Vec3 destPos);
    void PlayDamagedSound(int index) const;

    VorPlayer& PlayerInfo() const { return *mPlayerInfo; }
    /// Until his next mark fires.
    float AttackRemainTime() const { return mAttackRemainTime; }

private:
    static constexpr float Never = std::numeric_limits<float>::max();
    static constexpr int NearestSlot = 3, FarthestSlot = 5;

    void InitHpGauge() override;
    void OnPlayerKill() override;
    void OnAttackTimeRemain(float remain) override;

    void InitBody();
    void HangGaugeBelowFeet();
    void OnDodgeArrived();
    void FireShotgun() const;
    void StartGunfu();

    Flint::Ref<VorPlayer> mPlayerInfo;
    Row<VorGameData::RushGamePlayDataT> mGamePlayData;
    bool mIsDodging = false;
    float mDodgeProbability = 0;
    float mDodgeDefaultProb = 0;
    float mDodgeTestRemain = 0;
    int mPosIndex = -1;
    float mAttackRemainTime = Never;
    bool mIsGunfu = false;
    bool mRestartGunfu = false;

    FLINT_BEHAVIOUR(VorBossAgentEnemy, VorBossEnemy, DamagedSound)
};

} // namespace Vorlane

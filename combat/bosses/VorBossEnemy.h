#pragma once

#include "combat/bosses/VorBossAtkRange.h"
#include "combat/enemies/VorEnemy.h"

namespace Vorlane {

/// What both bosses share. A boss stays until he is killed, and instead of one aimed shot he fires volleys: he marks
/// one to three of the player's lanes on the floor, his own first, and hits whoever stands there when the marks run
/// out.
class VorBossEnemy : public VorEnemy {
public:
    static constexpr int BossSpawnIndex = 4;

    void Init(float adjustedAtkSpeed) override;
    void Tick(float deltaTime) override;
    void Release() override;
    /// A boss never runs backwards.
    void SetTimeRate(float rate) override;
    void SetPause(bool paused) override;
    void ResetShootTimer(float newAtkSpeed) override;
    void Despawn(DespawnReason reason) override;
    void OnPlayerRevived() override;

    /// Without a mark it is a shot straight at the player.
    virtual void OnBossFire(const VorBossAtkRange* atkRange);
    /// The player's hit is being shown at this point of the screen.
    virtual void PlayHitEffect([[maybe_unused]] Flint::Vec2 viewportPos, [[maybe_unused]] const Flint::Ray& ray) {}

    /// Marks a volley that fires in `atkSpeed` seconds.
    void AddAttackRange(float atkSpeed);
    void ClearAttackRanges();
    void SetAttackRangeEnabled(bool enable);
    /// Lengthens the time that marks stand; `subCommand`, unless empty, is their new number.
    void SetAttackModify(float sec, std::string_view subCommand);

    int AttackCount() const { return int(mAttackList.size()); }
    const std::vector<VorBossAtkRange>& AttackList() const { return mAttackList; }

protected:
    void InitHpGauge() override;
    virtual void OnPlayerKill() {}
    /// Each tick, for each mark.
    virtual void OnAttackTimeRemain([[maybe_unused]] float remain) {}

    float mAttackSpeed = 0;
    /// The rest between one volley's shot and the next one's marks.
    float mPrepareAttackSec = 0;
    float mNextAttackRemain = 0;

private:
    void TickMarks(float bossTime);

    std::vector<VorBossAtkRange> mAttackList;
    int mAttackAmount = 1;
    bool mAttackEnable = true;

    FLINT_BEHAVIOUR(VorBossEnemy, VorEnemy)
};

} // namespace Vorlane

#pragma once

#include "combat/timed_actions/VorHostageAction.h"
#include "combat/timed_actions/modules/ModuleBase.h"

namespace Vorlane {

class VorHpGauge;

/// One captor, in the rescue or at the start of each round of the duel. The player must hit his head while it shows,
/// until the module's own gauge is empty, before the ring on it has closed. A hostage who is shot makes him fire at
/// once.
class VorHostageAction::HostageModule : public ModuleBase {
public:
    static constexpr float EnemySpeed = 0.5f;
    /// A head that shows no more than this cannot be hit.
    static constexpr float HiddenVisibility = 0.3f;

    HostageModule(VorTimeActionBase& parent, VorEnemy& enemy, int atk, int enemyHp, float duration,
                  ResultHandler onFinished);

    const Flint::Ref<VorEnemy>& Enemy() const { return mEnemy; }

private:
    void Start() override;
    void Update(float deltaTime) override;
    void OnTouchDown(Flint::Vec2 screenPos) override;
    void Clear() override;

    void InitHpGuage();
    void ReleaseHpGuage();
    void StartPeeking();
    void HitHead(Flint::Vec2 screenPos);
    void MissHead(Flint::Vec2 screenPos);
    void SetPlayerSpeed(float rate) const;
    void Rescue();

    Flint::Ref<VorEnemy> mEnemy;
    Flint::Ref<VorHpGauge> mHpGuage;
    VorShootAimPanel::Target mHeadRing;
    int mEnemyHp;
    int mAtk;
    /// When he fires, on the module's clock.
    float mDuration;
    bool mPaused = false;
};

} // namespace Vorlane

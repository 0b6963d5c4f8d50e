#pragma once

#include "combat/timed_actions/VorGunfuAction.h"
#include "combat/timed_actions/modules/ModuleBase.h"

namespace Vorlane {

/// A rhythm of rings on the rival's half. Each one touched on time is the next blow of one of the player's combos.
class VorGunfuAction::OffenseModule : public ModuleBase {
public:
    OffenseModule(VorGunfuAction& duel, float duration, int attackCount, ResultHandler onFinished);

private:
    void Start() override;
    void Update(float deltaTime) override;
    void OnTouchDown(Flint::Vec2 screenPos) override;
    void Strike(Flint::Vec2 screenPos);

    Flint::Ref<VorBossAgentEnemy> mBossEnemy;
    float mDuration;
    int mAttackCount;
    int mAttackIndex = 0;
    std::vector<std::string> mAnimSeqList;
};

} // namespace Vorlane

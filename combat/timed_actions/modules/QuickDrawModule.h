#pragma once

#include "combat/timed_actions/VorGunfuAction.h"
#include "combat/timed_actions/modules/ModuleBase.h"

namespace Vorlane {

/// A step of the duel that hangs on one touch. The player's slow pose is paced to fire just as the ring is due; there
/// the picture freezes until the ring has been touched or lost.
class VorGunfuAction::QuickDrawModule : public ModuleBase {
public:
    QuickDrawModule(VorGunfuAction& duel, float duration, ResultHandler onFinished);

protected:
    enum class Touch { None, Succeeded, Failed };

    /// The pace of the module's clock and of the player's half. An override adds the rival's.
    virtual void SetCameraSpeed(float rate);
    virtual void PlayOutcome(bool succeeded) = 0;

    void StartDraw() { SetCameraSpeed(ShotTime / mDuration); }
    /// Null as well once the step has had its touch.
    VorShootAimPanel::Target TouchedRing(Flint::Vec2 screenPos) const;
    void Judge(const VorShootAimPanel::Target& ring, bool succeeded);

    Flint::Ref<VorBossAgentEnemy> mBossEnemy;
    float mDuration;

private:
    void Update(float deltaTime) override;

    Touch mTouch = Touch::None;
    bool mPaused = false;
};

} // namespace Vorlane

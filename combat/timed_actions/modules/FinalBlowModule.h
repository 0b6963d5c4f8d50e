#pragma once

#include "combat/timed_actions/modules/QuickDrawModule.h"

namespace Vorlane {

/// The rival reels, and a ring opens on his head. A miss costs nothing but the blow.
class VorGunfuAction::FinalBlowModule : public QuickDrawModule {
public:
    using QuickDrawModule::QuickDrawModule;

private:
    void Start() override;
    void OnTouchDown(Flint::Vec2 screenPos) override;
    void SetCameraSpeed(float rate) override;
    void PlayOutcome(bool succeeded) override;
};

} // namespace Vorlane

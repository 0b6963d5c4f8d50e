#pragma once

#include "combat/timed_actions/modules/QuickDrawModule.h"

namespace Vorlane {

/// Both draw at once, with one ring on the line between them. Touched on time, their bullets meet; otherwise the
/// rival's finds the player.
class VorGunfuAction::ConfrontModule : public QuickDrawModule {
public:
    using QuickDrawModule::QuickDrawModule;

private:
    void Start() override;
    void OnTouchDown(Flint::Vec2 screenPos) override;
    void Clear() override;
    void SetCameraSpeed(float rate) override;
    void PlayOutcome(bool succeeded) override;

    void StartLesson(const VorShootAimPanel::Target& ring);
    void WaitForPupil(const VorShootAimPanel::Target& ring);

    bool mGuide = false;
    bool mGuideNeedTouch = false;
};

} // namespace Vorlane

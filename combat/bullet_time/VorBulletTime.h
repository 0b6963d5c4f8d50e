#pragma once

#include "combat/bullet_time/BulletAction.h"
#include "presentation/background/BulletStep.h"
#include "stage/controls/VorStageInput.h"

namespace Vorlane {

/// The bullet time of one run. TODO(#10): this is only what the stage asks of it.
class VorBulletTime {
public:
    explicit VorBulletTime(VorStage&) {}

    BulletStep Step() const { return mStep; }
    bool IsBulleting() const { return mStep == BulletStep::Bullet; }
    bool NotPlayable() const { return mStep == BulletStep::Enter || mStep == BulletStep::Replay; }

    void Update(float) {}
    void Clear() {}
    void SetPaused(bool) {}
    void SetDisabled(bool) {}
    void RefillGauge() {}
    void OnChangePlayer(VorPlayer&) {}
    /// Ignored outside the recording step.
    void AddBulletAction(BulletAction::Record) {}
    void OnTouchHold(VorStageInput::TouchInfo&) {}
    void OnTouchRelease() {}
    void OnStageFinished(bool) {}

private:
    BulletStep mStep = BulletStep::None;
};

} // namespace Vorlane

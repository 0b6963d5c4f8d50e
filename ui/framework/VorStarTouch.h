#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/widgets/touch/TouchListener.h"

namespace Vorlane {

class VorTickScaler;

/// A result's star: it pulses and chimes a while after it appears, and again whenever it is touched.
class VorStarTouch : public Flint::Behaviour, public Flint::TouchListener {
public:
    std::shared_ptr<Flint::AudioClip> Clip;
    float Delay = 0;
    /// 0 or less means 1.
    float Pitch = 0;

    void OnClick() override;

protected:
    void OnStart() override { StartRoutine(Appear()); }

private:
    Flint::Routine Appear();

    Flint::Ref<VorTickScaler> mScaler;
    Flint::Ref<Flint::AudioSource> mAudio;

    FLINT_BEHAVIOUR(VorStarTouch, Flint::Behaviour, Clip, Delay, Pitch)
};

} // namespace Vorlane

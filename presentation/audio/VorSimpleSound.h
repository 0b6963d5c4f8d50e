#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Plays a clip once, a while after its object first runs, past the mixer. The while is counted in the time of the
/// effect on the same object, so that the sound keeps with it when the effect is slowed; without an effect, in game
/// time. Like every effect's sound, it keeps quiet while the player has switched sound effects off.
class VorSimpleSound : public Flint::Behaviour {
public:
    std::shared_ptr<Flint::AudioClip> Clip;
    /// Seconds of the effect's time.
    float Delay = 0;

protected:
    void OnStart() override;

private:
    Flint::Routine PlayLater();
    float EffectSpeed() const;

    FLINT_BEHAVIOUR(VorSimpleSound, Flint::Behaviour, Clip, Delay)
};

} // namespace Vorlane

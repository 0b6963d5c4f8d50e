#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Plays a clip once, a while after its object first runs, past the mixer and whatever the player has switched off.
class VorSimpleSound : public Flint::Behaviour {
public:
    std::shared_ptr<Flint::AudioClip> Clip;
    float Delay = 0;

protected:
    void OnStart() override;

private:
    Flint::Routine PlayLater();

    FLINT_BEHAVIOUR(VorSimpleSound, Flint::Behaviour, Clip, Delay)
};

} // namespace Vorlane

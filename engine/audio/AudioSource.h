#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace Flint {

class Voice;

/// Plays one clip for its object, outside any group. The sound stops when the source ceases to run.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> Clip;
    float Volume = 1;
    float Pitch = 1;
    /// Empty goes round the mixer.
    std::string Bus;
    bool PlayOnStart = false;

    /// From the beginning, also when it is playing.
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnStart() override;
    void OnDisable() override { Stop(); }

private:
    std::shared_ptr<Voice> mVoice;

    FLINT_BEHAVIOUR(AudioSource, Behaviour, Clip, Volume, Pitch, Bus, PlayOnStart)
};

} // namespace Flint

#pragma once

#include "engine/audio/AudioOutput.h"

#include <string>

namespace Flint {

/// How one play of a sound differs from the sound itself.
struct PlayOptions {
    float Volume = 1;
    /// None leaves the pitch to the group.
    std::optional<float> Pitch;
    float Delay = 0;
    /// None picks one at random, never the same twice in a row.
    std::optional<int> Variation;
    /// In the world; none plays it flat.
    std::optional<Vec3> Position;
};

/// One play of a clip. The audio manager drives it until it ends; the handle stays harmless afterwards.
/// Without an output it is silent and ends when the clip would have.
class Voice {
public:
    Voice(std::shared_ptr<AudioClip> clip, std::string bus, const PlayOptions& options);

    bool IsPlaying() const { return mPlaying; }
    float Volume() const { return mVolume; }
    const AudioClip& Clip() const { return *mClip; }

    void Stop();
    void FadeTo(float volume, float seconds);
    /// Fades to silence, then stops.
    void FadeOut(float seconds);

private:
    friend class AudioManager;

    void Advance(float seconds, AudioOutput* output, const AudioMixer* mixer);
    void AdvanceFade(float seconds);

    std::shared_ptr<AudioClip> mClip;
    std::string mBus;
    std::optional<Vec3> mPosition;
    float mVolume;
    float mPitch;
    float mDelay;
    float mPlayed = 0;
    bool mPlaying = true;

    float mFadeTarget = 0;
    float mFadeRemaining = 0;
    bool mStopsAfterFade = false;

    std::optional<AudioOutput::Channel> mChannel;
};

} // namespace Flint

/*
 * Moves one play of a clip along in time. Advance drives the rest in a fixed order: fade, delay,
 * then sound, for which it opens a channel only once the delay has run out and the clip is ready.
 * Stop is the one way that a play ends, and it lets the channel go.
 */
#include "engine/audio/Voice.h"

#include "engine/audio/AudioClip.h"

namespace Flint {

Voice::Voice(std::shared_ptr<AudioClip> clip, std::string bus, const PlayOptions& options)
    : mClip(std::move(clip)),
      mBus(std::move(bus)),
      mPosition(options.Position),
      mVolume(options.Volume),
      mPitch(options.Pitch.value_or(1)),
      mDelay(options.Delay) {}

void Voice::Stop() {
    mPlaying = false;
    mChannel.reset();
}

void Voice::FadeTo(float volume, float seconds) {
    mFadeTarget = volume;
    mFadeRemaining = seconds;
    mStopsAfterFade = false;
    if (seconds <= 0) mVolume = volume;
}

void Voice::FadeOut(float seconds) {
    FadeTo(0, seconds);
    // FadeTo clears this flag, so it has to be set afterwards.
    mStopsAfterFade = true;
}

void Voice::Advance(float seconds, AudioOutput* output, const AudioMixer* mixer) {
    AdvanceFade(seconds);
    mDelay -= seconds;
    // The fade may just have stopped the voice; going on would open a new channel for it.
    if (!mPlaying || mDelay > 0) return;

    BusSettings settings = mixer ? mixer->Bus(mBus) : BusSettings();
    settings.Volume *= mVolume;
    settings.Pitch *= mPitch;
    if (!output) {
        // At a pitch of 2, a clip of 1 s is over after 0.5 s.
        mPlayed += seconds * settings.Pitch;
        if (!mClip->Loops() && mPlayed >= mClip->Duration()) Stop();
        return;
    }

    if (!mChannel) {
        if (!output->Holds(mClip)) {
            mClip->Prepare();
            if (!mClip->IsReady()) return;
        }
        mChannel.emplace(*output, mClip, mPosition);
    }
    mChannel->Set(settings);
    if (mChannel->HasEnded()) Stop();
}

void Voice::AdvanceFade(float seconds) {
    if (mFadeRemaining > 0) {
        // Taking a share of the time that is left gives a straight line: from 1 to 0 over 1 s,
        // steps of 0.25 s lead to 0.75, then a third of the way on to 0.5.
        mVolume = std::lerp(mVolume, mFadeTarget, std::min(seconds / mFadeRemaining, 1.f));
        mFadeRemaining -= seconds;
    }
    if (mStopsAfterFade && mFadeRemaining <= 0) Stop();
}

} // namespace Flint

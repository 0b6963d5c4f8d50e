/*
 * Plays its clip through the audio manager and keeps the voice, so that a new play or being
 * disabled can stop it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioManager.h"
#include "engine/scene/BehaviourType.h"

namespace Flint {

FLINT_REGISTER(AudioSource);

void AudioSource::OnStart() {
    if (PlayOnStart) Play();
}

void AudioSource::Play() {
    Stop();
    // A refused play leaves a null voice.
    if (Clip && Running()) mVoice = AudioManager::Get().Play(Clip, Bus, {.Volume = Volume, .Pitch = Pitch});
}

void AudioSource::Stop() {
    if (mVoice) mVoice->Stop();
}

bool AudioSource::IsPlaying() const {
    return mVoice && mVoice->IsPlaying();
}

} // namespace Flint

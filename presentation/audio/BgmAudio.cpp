/*
 * Plays one sound through a voice that it keeps, so that later fades and stops reach that play
 * alone. The constructor registers the sound, which lets Start play it by name.
 */
#include "presentation/audio/BgmAudio.h"

#include "app/storage/LocalBitFlags.h"
#include "engine/audio/AudioManager.h"

namespace Vorlane {

BgmAudio::BgmAudio(VorAudioAsset sound) : mSound(std::move(sound)) {
    if (!mSound) throw std::invalid_argument("Music without a sound");
    mSound.EnsureSoundGroupLoaded();
}

void BgmAudio::Start() {
    if (LocalBitFlagsExt::IsOn(LocalBitFlags::NoBgm)) return;
    Stop();
    // When no voice comes back, mInst keeps the earlier one, already stopped.
    if (auto voice = Flint::AudioManager::Get().Play(mSound.Sound->Name)) mInst = std::move(voice);
}

void BgmAudio::Stop() {
    if (mInst) mInst->Stop();
}

void BgmAudio::Fade(float duration, float targetVolume) {
    if (mInst) mInst->FadeTo(targetVolume, duration);
}

void BgmAudio::FadeAndStop(float duration) {
    if (mInst) mInst->FadeOut(duration);
}

} // namespace Vorlane

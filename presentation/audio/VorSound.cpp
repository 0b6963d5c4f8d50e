/*
 * Moves the shared mixer to a named snapshot over the given time, and hands it to the audio
 * manager only when that succeeds. Vor::Assets must be set.
 */
#include "presentation/audio/VorSound.h"

#include "app/Vor.h"
#include "engine/audio/AudioManager.h"
#include "presentation/VorAssets.h"

using namespace Flint;

namespace Vorlane {

void VorSound::ChangeMixerSnapshot(std::string_view snapshotName, float fadeTime) {
    const std::shared_ptr<AudioMixer>& mixer = Vor::Assets->AudioMixer;
    if (mixer->TransitionTo(snapshotName, fadeTime)) AudioManager::Get().SetMixer(mixer);
}

} // namespace Vorlane

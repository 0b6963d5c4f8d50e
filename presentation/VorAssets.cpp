/*
 * Gives the audio manager the game's mixer when the behaviour starts, and then preloads the four
 * shared sounds for the first screens.
 */
#include "presentation/VorAssets.h"

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Material.h"
#include "engine/scene/BehaviourType.h"

using namespace Flint;

namespace Vorlane {

FLINT_REGISTER(VorAssets);

void VorAssets::OnStart() {
    AudioManager::Get().SetMixer(AudioMixer);
    for (const VorAudioAsset& sound : {UISound1, UISound2, BuzzSound, StageStart})
        sound.Preload();
}

} // namespace Vorlane

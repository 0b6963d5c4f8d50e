#include "presentation/audio/VorSimpleSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/BehaviourType.h"
#include "foundation/KRandom.h"

namespace Vorlane {

using namespace Flint;
using namespace KestLib;

FLINT_REGISTER(VorSimpleSound);

void VorSimpleSound::OnStart() {
    if (Clip) StartRoutine(PlayLater());
}

Routine VorSimpleSound::PlayLater() {
    constexpr float PitchSpread = 0.1f;
    co_await Seconds(Delay);
    const Ref<AudioSource> source = Object().Add<AudioSource>();
    source->Clip = Clip;
    source->Pitch = KRandom::RandFloat(1 - PitchSpread, 1 + PitchSpread);
    source->Play();
}

} // namespace Vorlane

/*
 * Waits out the delay in a routine and then adds an audio source to its own object to play the
 * clip. Without a clip no routine starts.
 */
#include "presentation/audio/VorSimpleSound.h"

#include "app/storage/LocalBitFlags.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/Time.h"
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
    // The effect moves on in every frame, this first one included.
    for (float waited = Time::Delta() * EffectSpeed(); waited < Delay; waited += Time::Delta() * EffectSpeed())
        co_await NextFrame();
    // Read after the wait, so a switch made during the delay still counts.
    if (LocalBitFlagsExt::IsOn(LocalBitFlags::NoSound)) co_return;
    const Ref<AudioSource> source = Object().Add<AudioSource>();
    source->Clip = Clip;
    // A random pitch from 0.9 to 1.1 keeps repeated effects from sounding identical.
    source->Pitch = KRandom::RandFloat(1 - PitchSpread, 1 + PitchSpread);
    source->Play();
}

float VorSimpleSound::EffectSpeed() const {
    // The speed is read anew in each frame: at 0.5 a Delay of 1 lasts two seconds, and at 0 the
    // wait stands still.
    const Ref<ParticleSystem> effect = Object().Get<ParticleSystem>();
    return effect ? std::max(effect->PlaybackSpeed, 0.f) : 1;
}

} // namespace Vorlane

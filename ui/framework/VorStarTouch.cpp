/*
 * Waits for Delay, then pulses and chimes through the same OnClick that a touch calls.
 */
#include "ui/framework/VorStarTouch.h"

#include "engine/scene/BehaviourType.h"
#include "ui/framework/VorTickScaler.h"

namespace Vorlane {

using namespace Flint;

FLINT_REGISTER(VorStarTouch);

Routine VorStarTouch::Appear() {
    mScaler = Object().Get<VorTickScaler>();
    co_await Seconds(Delay);
    mAudio = Object().Add<AudioSource>();
    mAudio->Clip = Clip;
    mAudio->Pitch = Pitch > 0 ? Pitch : 1;
    OnClick();
}

void VorStarTouch::OnClick() {
    if (mScaler) mScaler->Tick();
    // A touch during the delay pulses silently, because the audio source is added only afterwards.
    if (mAudio) mAudio->Play();
}

} // namespace Vorlane

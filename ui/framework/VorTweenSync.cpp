/*
 * Switches off the tweens it finds and samples them itself from one clock, so none advances on its
 * own.
 */
#include "ui/framework/VorTweenSync.h"

#include "engine/scene/BehaviourType.h"
#include "foundation/KMath.h"

namespace Vorlane {

using namespace Flint;
using namespace KestLib;

FLINT_REGISTER(VorTweenSync);

void VorTweenSync::OnCreate() {
    mTweeners = Object().GetAllInChildren<Tween>(Among::All);
    for (const Ref<Tween>& tween : mTweeners)
        tween->SetEnabled(false);
}

void VorTweenSync::OnUpdate() {
    mTime += Time::Delta();
    // With delays of 0.5 and 0.25 around a duration of 1, the loop restarts once past 1.75, and
    // the overshoot is dropped.
    if (mTime > PreDelay + Duration + PostDelay) mTime = 0;
    for (const Ref<Tween>& tween : mTweeners) {
        if (tween) tween->Sample(KMath::Ratio(mTime, PreDelay, PreDelay + Duration));
    }
}

} // namespace Vorlane

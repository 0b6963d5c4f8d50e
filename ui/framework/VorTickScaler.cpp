/*
 * Plays the pulse by running a clock from 0 to `Duration` and setting scale and tint from it on
 * each update. The component switches itself off at the end, and `Tick` rewinds the clock and
 * switches it on again.
 */
#include "ui/framework/VorTickScaler.h"

#include "engine/scene/BehaviourType.h"
#include "foundation/KMath.h"

namespace Vorlane {

using namespace Flint;
using namespace KestLib;

FLINT_REGISTER(VorTickScaler);

void VorTickScaler::OnCreate() {
    if (!mBaseScale) mBaseScale = Object().LocalScale();
    if (TickColorWidget) mBaseColor = TickColorWidget->Tint;
}

void VorTickScaler::Tick() {
    mTime = 0;
    SetEnabled(true);
}

void VorTickScaler::Reset() {
    if (mBaseScale) Object().SetLocalScale(*mBaseScale);
}

void VorTickScaler::OnUpdate() {
    // The clock starts at the largest float, so a new object does not pulse before its first
    // `Tick`.
    if (mTime >= Duration) return;
    mTime += Time::Delta();
    const float t = KMath::Saturate(mTime / Duration);
    Sample(t);
    // Squaring holds the flash longer: halfway through the pulse t * t is only 0.25.
    if (TickColorWidget) TickColorWidget->Tint = Mix(TickColor, mBaseColor, t * t);
    if (mTime >= Duration) SetEnabled(false);
}

void VorTickScaler::Sample(float t) {
    if (!mBaseScale) mBaseScale = Object().LocalScale();
    const float factor = ScaleCurve.Empty() ? 1 : ScaleCurve.Evaluate(t);
    const Vec3 factors(factor * KMath::Lerp(ScaleAspect, 1, t), factor, SetZScale ? factor : 1);
    Object().SetLocalScale(AdditiveScale ? *mBaseScale + factors : *mBaseScale * factors);
}

} // namespace Vorlane

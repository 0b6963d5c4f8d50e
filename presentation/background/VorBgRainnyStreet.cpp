/*
 * Slows the shadow ripples by writing a time rate into the quad material of each projector.
 * Recording gives 0.1 * 0.03 = 0.003, any other step 0.03.
 */
#include "presentation/background/VorBgRainnyStreet.h"

#include "engine/scene/BehaviourType.h"
#include "foundation/engine/KEngineConst.h"
#include "presentation/background/VorBackground.h"
#include "presentation/background/VorLightProjection.h"

namespace Vorlane {

using namespace Flint;
using namespace KestLib::Engine;

FLINT_REGISTER(VorBgRainnyStreet);

void VorBgRainnyStreet::SetTimeRate(float rate) {
    // The rate starts at 1, so a first call with 1 writes nothing.
    if (std::exchange(mTimeRate, rate) == rate) return;
    if (!mBackground || !mBackground->LightProjection()) return;
    for (KPlaneProjector* projector : mBackground->LightProjection()->Projectors())
        projector->QuadMaterialInstance().SetFloat(KEngineConst::Property_TimeRate, rate * TimeRateCoef);
}

} // namespace Vorlane

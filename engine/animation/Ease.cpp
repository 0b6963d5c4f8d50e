/*
 * Shapes linear progress between two keys into eased progress.
 */
#include "engine/animation/Ease.h"

namespace Flint {

float Eased(Ease ease, float t) {
    constexpr float Overshoot = 1.7f;
    const float left = 1 - t;
    switch (ease) {
    case Ease::Smooth: return t * t * (3 - 2 * t);
    case Ease::In: return t * t;
    case Ease::Out: return 1 - left * left * left;
    // At t = 0.5 this gives 1.0875, past the target.
    case Ease::Back: return 1 - left * left * ((Overshoot + 1) * left - Overshoot);
    case Ease::Hold: return 0;
    case Ease::Linear:
    // Track::ValueAt curves splines itself and needs t unshaped.
    case Ease::Spline: break;
    }
    return t;
}

} // namespace Flint

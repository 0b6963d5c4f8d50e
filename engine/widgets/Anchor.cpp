/*
 * Shifts an object by the difference to its last shift, so that repeated calls do not add up.
 */
#include "engine/widgets/Anchor.h"

#include "engine/scene/BehaviourType.h"

namespace Flint {

FLINT_REGISTER(Anchor);

void Anchor::SetOffset(Vec2 offset) {
    mOffset = offset;
    // On a canvas 1600 wide, the right edge gives 0.5 * 320 = 160 units.
    const Vec2 shift = (ShareOf(To) - 0.5f) * Canvas::Surplus() + offset;
    Object().SetLocalPosition(Object().LocalPosition() + Vec3(shift - std::exchange(mApplied, shift), 0));
}

} // namespace Flint

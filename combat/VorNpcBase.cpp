/*
 * Tests a ray against the sphere bounds or the touch box, never falling back from one to the
 * other.
 */
#include "combat/VorNpcBase.h"

#include "engine/scene/Collider.h"
#include "foundation/engine/KSphereBounds.h"

using namespace Flint;

namespace Vorlane {

bool VorNpcBase::CheckTouch(const Ray& ray, bool exact) const {
    return exact ? mSphereBounds && mSphereBounds->Intersect(ray) : mTouchBox && mTouchBox->Intersect(ray);
}

} // namespace Vorlane

/*
 * Moves a camera about in its own plane by a sum of waves that dies away. Shake records the place
 * and axes, and once the delay is over each frame starts again from that record, so offsets do not
 * add up.
 */
#include "stage/camera/CameraShaker.h"

#include "foundation/KMath.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

void CameraShaker::Shake(const Ref<SceneObject>& cameraTm, float power, float duration, float delay) {
    SetEnabled(true);
    mCameraTm = cameraTm;
    mOrgPos = cameraTm->Position();
    mRightward = cameraTm->Right();
    mUpward = cameraTm->Up();
    mDuration = duration;
    mElapsed = 0;
    mPower = power;
    mDelay = delay;
}

void CameraShaker::OnLateUpdate() {
    mDelay -= Time::Delta();
    if (!mCameraTm || mDelay > 0) return;
    mElapsed += Time::Delta();
    if (mElapsed >= mDuration) {
        mCameraTm->SetPosition(mOrgPos);
        return SetEnabled(false);
    }

    // Two waves on each axis, of frequencies that never fall into step.
    const float across = KMath::Cos(50 * mElapsed + 13) + 0.5f * KMath::Sin(94 * mElapsed - 4);
    const float upward = KMath::Cos(60 * mElapsed + 19) + 0.5f * KMath::Sin(102 * mElapsed + 9);
    // Squared below, so the shaking fades quickly at first: halfway through, a quarter of the
    // power is left.
    const float left = 1 - mElapsed / mDuration;
    mCameraTm->SetPosition(mOrgPos + (mRightward * across + mUpward * upward) * (mPower * left * left));
}

} // namespace Vorlane

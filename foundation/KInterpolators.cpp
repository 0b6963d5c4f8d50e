/*
 * Moves vectors and floats by adding up the frame times their owner passes in and turning elapsed
 * over duration into a fraction t. A move ends on the tick where t is exactly 1, so a step past
 * the end still lands on it. The two lerps report through callbacks, while the interpolator just
 * returns its value.
 */
#include "foundation/KInterpolators.h"

namespace KestLib {

KVectorLerp::KVectorLerp(KVector3 start, KVector3 end, float duration, Action action, std::function<void()> onFinish)
    : mStart(start), mEnd(end), mDuration(duration), mValue(duration > 0 ? start : end) {
    if (duration > 0) {
        mAction = std::move(action);
        mFinish = std::move(onFinish);
        return;
    }
    action(end, 1);
    if (onFinish) onFinish();
}

bool KVectorLerp::Tick(float deltaTime) {
    if (Finished()) return true;
    mElapsed += deltaTime;
    const float t = KMath::Saturate(mElapsed / mDuration);
    mValue = KVector3::Lerp(mStart, mEnd, t);
    mAction(mValue, t);
    if (t != 1) return false;

    if (mFinish) mFinish();
    // Finished() tests the action, so dropping it makes a later Tick return true at once and call
    // nothing.
    mAction = nullptr;
    return true;
}

void KFloatLerp::Do(float start, float end, float duration, std::function<void(float)> action,
                    std::function<void()> onFinish) {
    if (duration <= 0) {
        action(end);
        if (onFinish) onFinish();
        return;
    }
    mStart = mValue = start;
    mEnd = end;
    mDuration = duration;
    mAction = std::move(action);
    mFinish = std::move(onFinish);
    mElapsed = 0;
}

void KFloatLerp::Tick(float deltaTime) {
    if (Finished()) return;
    mElapsed += deltaTime;
    const float t = KMath::Saturate(mElapsed / mDuration);
    mValue = KMath::Lerp(mStart, mEnd, t);

    // The callbacks run from copies, since either may cancel this move or start the next.
    const auto action = mAction;
    const auto onFinish = mFinish;
    action(mValue);
    if (t != 1) return;
    if (onFinish) onFinish();
    // Do sets the elapsed time to 0, so a 0 after the final step means that a callback began a new
    // move, which Cancel would stop.
    const bool restarted = mElapsed == 0;
    if (!restarted) Cancel();
}

void KFloatInterpolator::SetDest(float dest, float duration) {
    mNeedUpdate = duration > 0 && dest != mValue;
    if (!mNeedUpdate) {
        mValue = dest;
        return;
    }
    // The glide starts from the current value, so a new destination midway causes no jump: at 2.5
    // on the way to 10, it sets out from 2.5.
    mStart = mValue;
    mDest = dest;
    mDuration = duration;
    mElapsed = 0;
}

float KFloatInterpolator::Tick(float deltaTime) {
    if (!mNeedUpdate) return mValue;
    mElapsed += deltaTime;
    const float t = KMath::Saturate(mElapsed / mDuration);
    mNeedUpdate = t != 1;
    mValue = KMath::Lerp(mStart, mDest, t);
    return mValue;
}

} // namespace KestLib

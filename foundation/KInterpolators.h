#pragma once

#include "foundation/KVector.h"

#include <functional>

namespace KestLib {

/// Moves a point from a start to an end over a duration and reports each step. Its owner ticks it, and makes a
/// new one for each move. Without a positive duration it reports the end and finishes inside the constructor.
class KVectorLerp {
public:
    using Action = std::function<void(const KVector3& value, float t)>;

    KVectorLerp(KVector3 start, KVector3 end, float duration, Action action, std::function<void()> onFinish = {});

    /// True once the move is over.
    bool Tick(float deltaTime);

    KVector3 Value() const { return mValue; }
    bool Finished() const { return !mAction; }

private:
    KVector3 mStart;
    KVector3 mEnd;
    float mDuration;
    Action mAction;
    std::function<void()> mFinish;
    KVector3 mValue;
    float mElapsed = 0;
};

/// Moves a float like KVectorLerp, but can be cancelled and started again, also from its own callbacks.
class KFloatLerp {
public:
    /// Without a positive duration this reports the end at once and leaves a running move alone.
    void Do(float start, float end, float duration, std::function<void(float)> action,
            std::function<void()> onFinish = {});
    void Tick(float deltaTime);
    /// Stops without calling `onFinish`.
    void Cancel() { mAction = nullptr; }

    float Value() const { return mValue; }
    bool Finished() const { return !mAction; }

private:
    float mStart = 0;
    float mEnd = 0;
    float mDuration = 0;
    std::function<void(float)> mAction;
    std::function<void()> mFinish;
    float mValue = 0;
    float mElapsed = 0;
};

/// A float that glides towards a destination, which may be changed at any time. Its owner ticks it.
class KFloatInterpolator {
public:
    explicit KFloatInterpolator(float initValue) : mValue(initValue) {}

    /// Without a positive duration the value jumps.
    void SetDest(float dest, float duration);
    float Tick(float deltaTime);
    void Stop() { mNeedUpdate = false; }

    float Value() const { return mValue; }
    bool Arrived() const { return !mNeedUpdate; }

private:
    float mStart = 0;
    float mDest = 0;
    float mDuration = 0;
    float mElapsed = 0;
    float mValue;
    bool mNeedUpdate = false;
};

} // namespace KestLib

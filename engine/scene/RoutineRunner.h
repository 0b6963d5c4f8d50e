#pragma once

#include "engine/scene/Routine.h"
#include "engine/scene/SceneSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Flint {

/// One started routine with the routines it is awaiting inside, and what the innermost waits for.
class RoutineRun {
public:
    RoutineRun(Routine routine, std::string ownerName);

    bool Running() const { return mRoutine && !mStopped; }
    bool IsDue() const;
    void Resume();
    void Stop();

    void Suspend(std::coroutine_handle<> waiter, float seconds, RoutineHandle awaited = {});
    /// Where control goes next: `next`, or back to the runner when the routine was stopped from inside.
    std::coroutine_handle<> ContinueWith(std::coroutine_handle<> next) const;

private:
    std::optional<Routine> mRoutine;
    std::string mOwnerName;
    std::coroutine_handle<> mWaiter;
    RoutineHandle mAwaited;
    double mDueTime = 0;
    int64_t mSuspendedFrame = 0;
    bool mInStep = false;
    bool mStopped = false;
};

/// Owns the scene's started routines and resumes those that are due, once a frame, in the order they were started.
class RoutineRunner : public SceneSystem {
public:
    void Start(const std::shared_ptr<RoutineRun>& run);
    void ResumeDue();

private:
    std::vector<std::shared_ptr<RoutineRun>> mRuns;
};

} // namespace Flint

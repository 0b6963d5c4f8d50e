/*
 * Steps started coroutines across frames. A run remembers its innermost waiting coroutine and the
 * time, frame and other routine that one waits for; the runner resumes it once all three
 * conditions are met. A run that ends or is stopped destroys its coroutine, and the runner drops
 * it in ResumeDue.
 */
#include "engine/scene/RoutineRunner.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace Flint {
namespace {

/// Sixty frames of a sixtieth of a second must count as one second, however the floats round.
constexpr double TimeSlack = 1e-5;

} // namespace

RoutineRun::RoutineRun(Routine routine, std::string ownerName)
    : mRoutine(std::move(routine)), mOwnerName(std::move(ownerName)), mWaiter(mRoutine->mFrame) {
    mRoutine->mFrame.promise().run = this;
}

// The frame test makes even a zero wait last one frame: suspended in frame 10, a routine is due in
// frame 11 at the earliest.
bool RoutineRun::IsDue() const {
    const Scene& scene = Scene::Current();
    return Running() && scene.Frame() > mSuspendedFrame && scene.Elapsed() + TimeSlack >= mDueTime &&
           !mAwaited.Running();
}

void RoutineRun::Resume() {
    if (!mRoutine) return;
    mInStep = true;
    mWaiter.resume();
    mInStep = false;

    const bool finished = mRoutine->mFrame.done();
    if (finished) Guarded("Routine on " + mOwnerName, [&] { mRoutine->await_resume(); });
    if (finished || mStopped) Stop();
}

void RoutineRun::Stop() {
    mStopped = true;
    // A coroutine must not be destroyed while it executes, so a Stop from inside only sets the
    // flag, and Resume calls Stop again once control is back.
    if (mInStep || !mRoutine) return;
    // Moved out first, because the destructors of its locals may stop it again.
    const Routine ended = std::move(*mRoutine);
    mRoutine.reset();
}

void RoutineRun::Suspend(std::coroutine_handle<> waiter, float seconds, RoutineHandle awaited) {
    const Scene& scene = Scene::Current();
    mWaiter = waiter;
    mAwaited = std::move(awaited);
    mDueTime = scene.Elapsed() + seconds;
    mSuspendedFrame = scene.Frame();
}

std::coroutine_handle<> RoutineRun::ContinueWith(std::coroutine_handle<> next) const {
    return next && !mStopped ? next : std::noop_coroutine();
}

void RoutineRunner::Start(const std::shared_ptr<RoutineRun>& run) {
    mRuns.push_back(run);
    run->Resume();
}

void RoutineRunner::ResumeDue() {
    // The count is fixed first, because routines started during this pass have already run to
    // their first wait in Start.
    for (size_t i = 0, count = mRuns.size(); i < count; ++i) {
        if (RoutineRun& run = *mRuns[i]; run.IsDue()) run.Resume();
    }
    std::erase_if(mRuns, [](const auto& run) { return !run->Running(); });
}

} // namespace Flint

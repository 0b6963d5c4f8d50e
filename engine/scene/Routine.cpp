/*
 * Passes control between nested coroutines. Awaiting a Routine enters its frame directly,
 * finishing one goes back to its caller, and the other waits park the innermost frame in the
 * shared RoutineRun for a later frame.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/RoutineRunner.h"

namespace Flint {

std::coroutine_handle<> Routine::promise_type::ReturnToCaller::await_suspend(Frame finished) noexcept {
    // The outermost routine has no caller, so ContinueWith gives a no-op coroutine and control
    // returns to RoutineRun::Resume.
    return finished.promise().run->ContinueWith(finished.promise().caller);
}

std::coroutine_handle<> Routine::await_suspend(Frame caller) {
    promise_type& promise = mFrame.promise();
    // Must be set before the nested frame runs, because its own waits reach the run through this
    // pointer.
    promise.run = caller.promise().run;
    promise.caller = caller;
    return promise.run->ContinueWith(mFrame);
}

void Routine::await_resume() const {
    if (mFrame.promise().error) std::rethrow_exception(mFrame.promise().error);
}

bool RoutineHandle::Running() const {
    const auto run = mRun.lock();
    return run && run->Running();
}

void RoutineHandle::Stop() const {
    if (const auto run = mRun.lock()) run->Stop();
}

void RoutineHandle::await_suspend(Routine::Frame waiter) const {
    waiter.promise().run->Suspend(waiter, 0, *this);
}

void Seconds::await_suspend(Routine::Frame waiter) const {
    waiter.promise().run->Suspend(waiter, duration);
}

} // namespace Flint

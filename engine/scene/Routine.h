#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Flint {

class RoutineRun;

/// Work that spans frames, written as a coroutine. It does nothing until Behaviour::StartRoutine starts it or another
/// routine awaits it. It may `co_await` NextFrame(), Seconds(s), another Routine or a RoutineHandle.
///
/// A routine outlives the call that made it: it takes its parameters by value and is never a capturing lambda. It may
/// use `this` only when that is the behaviour that runs it, or something that the behaviour keeps as long.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Frame finished) noexcept;
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        RoutineRun* run = nullptr;
        std::coroutine_handle<> caller;
        std::exception_ptr error;
    };

    Routine(Routine&& other) noexcept : mFrame(std::exchange(other.mFrame, {})) {}
    ~Routine() {
        if (mFrame) mFrame.destroy();
    }

    // Awaited, it runs as part of the awaiting routine, and its exception passes to that one.
    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(Frame caller);
    void await_resume() const;

private:
    friend class RoutineRun;

    explicit Routine(Frame frame) : mFrame(frame) {}

    Frame mFrame;
};

/// Names a started routine, to stop it or to await its end. Empty, or once the routine has ended, it does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(const std::shared_ptr<RoutineRun>& run) : mRun(run) {}

    bool Running() const;
    /// From inside the routine itself this takes effect at its next `co_await`.
    void Stop() const;

    bool await_ready() const { return !Running(); }
    void await_suspend(Routine::Frame waiter) const;
    void await_resume() const {}

private:
    std::weak_ptr<RoutineRun> mRun;
};

/// Waits for the first later frame in which that much game time has passed.
struct Seconds : std::suspend_always {
    explicit Seconds(float seconds) : duration(seconds) {}
    void await_suspend(Routine::Frame waiter) const;

    float duration;
};

inline Seconds NextFrame() {
    return Seconds(0);
}

} // namespace Flint

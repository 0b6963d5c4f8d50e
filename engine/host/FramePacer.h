#pragma once

#include <chrono>

namespace Flint {

/// Holds a loop of frames to a rate: each wait ends when the next frame is due, counted from when the last one was due,
/// so that oversleeping does not add up, and at once when the loop is late. The application paces its window with one.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int framesPerSecond);

    /// Sleeps until the next frame is due; returns the real time since the wait before.
    Clock::duration WaitForNextFrame();

private:
    Clock::duration mInterval;
    Clock::time_point mDue;
    Clock::time_point mLastFrame;
};

} // namespace Flint

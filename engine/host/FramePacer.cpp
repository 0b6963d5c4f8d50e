/*
 * Paces frames by sleeping until a due time that moves on with each wait.
 */
#include "engine/host/FramePacer.h"

#include <thread>

namespace Flint {

FramePacer::FramePacer(int framesPerSecond)
    : mInterval(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / framesPerSecond),
      mDue(Clock::now()),
      mLastFrame(mDue) {}

FramePacer::Clock::duration FramePacer::WaitForNextFrame() {
    // With an interval of 16 ms and 100 ms as the last due time, a call at 130 makes 130 due, not
    // 116: missed frames are dropped.
    mDue = std::max(mDue + mInterval, Clock::now());
    std::this_thread::sleep_until(mDue);
    const Clock::time_point now = Clock::now();
    return now - std::exchange(mLastFrame, now);
}

} // namespace Flint

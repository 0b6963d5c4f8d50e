/*
 * Builds random delays from a fixed stock of long and short beats, scaled to the total time.
 */
#include "combat/timed_actions/modules/RhythmTouch.h"

#include "foundation/KRandom.h"

#include <numeric>

using namespace KestLib;

namespace Vorlane {

std::vector<float> VorGunfuAction::RhythmTouch::MakeRhythm(int count, float totalTime) {
    constexpr float LongBeat = 1.3f, ShortBeat = 0.7f;
    if (count < 2) return {totalTime};

    const int longBeats = count / 2;
    const float unit = totalTime / (LongBeat * longBeats + ShortBeat * (count - longBeats));
    std::vector<float> delays(count, ShortBeat * unit);
    std::fill_n(delays.begin(), longBeats, LongBeat * unit);
    KRandom::Shuffle(delays);
    // Dropping the first beat makes the last ring come before totalTime. With 4 rings in 4
    // seconds, beats of 0.7, 1.3, 1.3, 0.7 become delays of 0, 1.3, 2.6, 3.3.
    delays.front() = 0;
    std::partial_sum(delays.begin(), delays.end(), delays.begin());
    return delays;
}

} // namespace Vorlane

#include "engine/animation/ClipState.h"

#include <cmath>

namespace Flint {

void ClipState::Advance(float seconds, std::vector<ClipEvent>& passed) {
    const float from = Time;
    Time += Speed * seconds;

    // The moment left behind counts and the one reached does not yet, so that an event at the very start is heard.
    const auto wasPassed = [&](float time) {
        return from < Time ? from <= time && time < Time : Time < time && time <= from;
    };
    const bool loops = Wrap == WrapMode::Loop;
    for (const ClipEvent& event : mClip.events) {
        const float laps = (from - event.time) / Length();
        const float nextLap = !loops ? 0 : Speed > 0 ? std::ceil(laps) : std::floor(laps);
        const float time = event.time + nextLap * Length();
        if (wasPassed(time) || (IsOver() && time == Time && from != Time)) passed.push_back(event);
    }

    if (!mFadeLeft) return;
    Weight += (mFadeTarget - Weight) * (seconds < *mFadeLeft ? seconds / *mFadeLeft : 1);
    *mFadeLeft -= seconds;
    if (*mFadeLeft > 0) return;
    mFadeLeft.reset();
    mFadedOut = mFadeTarget == 0;
}

void ClipState::FadeTo(float weight, float seconds) {
    mFadeTarget = weight;
    mFadeLeft = seconds;
}

void ClipState::Stop() {
    Enabled = false;
    Weight = 0;
    Time = 0;
    mFadeLeft.reset();
    mFadedOut = false;
}

bool ClipState::IsOver() const {
    if (mFadedOut) return true;
    // One that is fading out holds its last frame, so that the next clip has something to fade from.
    if (Wrap != WrapMode::Once || (mFadeLeft && mFadeTarget == 0)) return false;
    return (Speed > 0 && Time >= Length()) || (Speed < 0 && Time <= 0);
}

float ClipState::SampleTime() const {
    return Wrap == WrapMode::Loop ? glm::mod(Time, Length()) : std::clamp(Time, 0.f, Length());
}

} // namespace Flint

#pragma once

#include "engine/animation/Clip.h"
#include "engine/core/Ref.h"

namespace Flint {

/// How one clip is being played by one animator, which owns it. The game may set any of it at any time.
class ClipState final : public RefTarget {
public:
    /// Whether it advances and shows.
    bool Enabled = false;
    /// Its share where several clips move the same thing.
    float Weight = 0;
    /// Negative plays backwards, towards the start.
    float Speed = 1;
    /// Seconds from the clip's start. A looping clip's time runs on past its length.
    float Time = 0;
    WrapMode Wrap;

    explicit ClipState(const Clip& clip) : Wrap(clip.wrap), mClip(clip) {}

    const std::string& Name() const { return mClip.name; }
    float Length() const { return mClip.length; }
    const Clip& Source() const { return mClip; }

    float NormalizedTime() const { return Time / Length(); }
    void SetNormalizedTime(float time) { Time = time * Length(); }
    void SetNormalizedSpeed(float speed) { Speed = speed * Length(); }

private:
    friend class Animator;

    /// Moves time and weight on, and lists the events that were passed.
    void Advance(float seconds, std::vector<ClipEvent>& passed);
    void FadeTo(float weight, float seconds);
    /// Switches it off and rewinds it.
    void Stop();
    bool IsOver() const;
    /// The time within the clip.
    float SampleTime() const;

    const Clip& mClip;
    float mFadeTarget = 0;
    /// Seconds until the weight is mFadeTarget; none when it is not fading.
    std::optional<float> mFadeLeft;
    bool mFadedOut = false;
};

} // namespace Flint

#pragma once

#include "engine/animation/ClipState.h"
#include "engine/scene/Behaviour.h"

#include <deque>

namespace Flint {

class ClipMixer;

/// Plays named clips on its object and the objects below it: bones, cameras, widgets. While it is running, the scene
/// advances it once a frame, after the updates and before the late updates. A clip that ends leaves its last frame
/// showing and is rewound. Asking it to play a clip that it lacks is a miss.
class Animator : public Behaviour {
public:
    std::shared_ptr<const ClipSet> Clips;
    /// Played whenever the animator begins to run with nothing playing.
    std::string AutoPlay;

    /// The events of the playing clips, as they are passed in either direction.
    Event<const ClipEvent&> OnEvent;

    Animator();
    ~Animator() override;

    /// In the order of the file.
    const std::vector<Ref<ClipState>>& States();
    /// Quietly empty when there is no such clip.
    Ref<ClipState> State(std::string_view name);

    /// Stops all other clips, empties the queue and plays this one from its present time: set the time and speed
    /// before or after.
    Ref<ClipState> Play(std::string_view name);
    /// Plays the clip when those playing and queued have ended; at once if there are none.
    Ref<ClipState> PlayQueued(std::string_view name);
    /// Fades the clip in and all others out.
    Ref<ClipState> CrossFade(std::string_view name, float seconds);

    /// Stops and rewinds; the pose stays as it is.
    void Stop();
    void Stop(std::string_view name);

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    /// Shows the enabled clips as they stand, now instead of later in the frame.
    void Sample();

private:
    class System;

    void OnEnable() override;
    void OnDisable() override;

    Ref<ClipState> Required(std::string_view name);
    void Start(ClipState& state);
    void StartNextIfIdle();
    void Advance(float seconds);
    void Show(float strength);

    std::deque<ClipState> mStates;
    std::vector<Ref<ClipState>> mStateRefs;
    std::deque<Ref<ClipState>> mQueue;
    std::unique_ptr<ClipMixer> mMixer;
    /// Seconds left of easing from the pose that was showing into the clip started last.
    float mBlendLeft = 0;
    /// A pose left over from before it was switched on is not one to ease from.
    bool mHasShown = false;

    FLINT_BEHAVIOUR(Animator, Behaviour, Clips, AutoPlay)
};

} // namespace Flint

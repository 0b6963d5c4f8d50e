#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"

namespace Flint {
class Animator;
class Camera;
class ClipState;
} // namespace Flint

namespace Vorlane {

/// A short cut-scene, on a template with its own camera, one clip and a list of timed events. It takes the screen when
/// it is created, runs by itself whatever the stage does, and then gives the screen back and destroys itself.
class VorCinema : public Flint::Behaviour {
public:
    struct EventItem {
        float Time = 0;
        /// "show" or "hide" for the child at the path `Data`, "audio" for that sound, or a word for the caller.
        std::string Event;
        std::string Data;
    };

    using EventHandler = std::function<void(const EventItem&)>;

    bool HidePlayer = false;
    std::vector<EventItem> Events;

    /// `onEvent` gets each event after its own effect, and an empty one at the end.
    static Flint::Ref<VorCinema> Play(std::string_view templatePath, EventHandler onEvent = {});
    /// Cuts it short, without another word to the caller.
    void Stop();
    bool ProcessEvent(const EventItem& item);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void ShowPlayer(bool show) const;

    Flint::Ref<Flint::Camera> mCamera;
    Flint::Ref<Flint::Animator> mAnim;
    Flint::Ref<Flint::ClipState> mAnimState;
    EventHandler mOnEvent;
    size_t mEventIndex = 0;

    FLINT_BEHAVIOUR(VorCinema, Flint::Behaviour, HidePlayer, Events)
};

BOOST_DESCRIBE_STRUCT(VorCinema::EventItem, (), (Time, Event, Data))

} // namespace Vorlane

/*
 * Play creates the cut-scene from a template and hands it the caller's handler. OnCreate takes the
 * screen and starts the clip, and OnUpdate then uses that clip's time as the clock for the events.
 * When the clip has ended, OnUpdate calls Stop, which gives back the screen and the player, and
 * then sends the empty event.
 */
#include "stage/camera/VorCinema.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/Templates.h"
#include "stage/camera/VorStageCamera.h"
#include "stage/player/VorPlayer.h"

using namespace Flint;

namespace Vorlane {

FLINT_REGISTER(VorCinema);

Ref<VorCinema> VorCinema::Play(std::string_view templatePath, EventHandler onEvent) {
    Ref<VorCinema> cinema = Templates::Instantiate(templatePath)->Get<VorCinema>();
    cinema->mOnEvent = std::move(onEvent);
    return cinema;
}

void VorCinema::OnCreate() {
    mCamera = Object().GetInChildren<Camera>();
    if (mCamera && Vor::Camera) Vor::Camera->SetCinemaCamera(mCamera);
    mAnim = Object().Get<Animator>();
    mAnim->AutoPlay.clear();
    mAnimState = mAnim->Play(mAnim->States().at(0)->Name());
    ShowPlayer(false);
    // OnUpdate walks the list with one index and stops at the first event still to come, so the
    // times must ascend. The stable sort keeps the listed order for equal times.
    std::ranges::stable_sort(Events, {}, &EventItem::Time);
}

void VorCinema::OnUpdate() {
    if (!mAnim->IsPlaying()) {
        Stop();
        if (mOnEvent) mOnEvent({});
        return;
    }
    // A long frame can pass several events: if the clip goes from 0.4 to 0.7, those at 0.5 and 0.6
    // both run now, in order.
    while (mEventIndex < Events.size() && Events[mEventIndex].Time <= mAnimState->Time) {
        const EventItem& item = Events[mEventIndex++];
        ProcessEvent(item);
        if (mOnEvent) mOnEvent(item);
    }
}

bool VorCinema::ProcessEvent(const EventItem& item) {
    if (item.Event == "audio") VorAudioAsset::Play(item.Data);
    if (item.Event == "show" || item.Event == "hide") {
        if (const Ref<SceneObject> part = Object().Find(item.Data)) part->SetActive(item.Event == "show");
    }
    return false;
}

void VorCinema::Stop() {
    // A second call finds the object already off and does nothing.
    if (!Object().ActiveSelf()) return;
    if (Vor::Camera) Vor::Camera->SetCinemaCamera(nullptr);
    ShowPlayer(true);
    // Off at once, because the frame is drawn before its destructions.
    Object().SetActive(false);
    Object().Destroy();
}

void VorCinema::ShowPlayer(bool show) const {
    if (HidePlayer && Vor::Player) Vor::Player->Object().SetActive(show);
}

} // namespace Vorlane

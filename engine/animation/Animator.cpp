/*
 * Plays clips on an object by keeping one state per clip and mixing the enabled ones by weight. A
 * scene system advances each running animator once per animation pass. Play, PlayQueued and
 * CrossFade only change states and the queue; the pose itself is written by Show, from Advance or
 * Sample. Within Advance the order is time, pose, stopping finished clips, starting the next
 * queued one, and last the events.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/ClipMixer.h"
#include "engine/core/Misses.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/Scene.h"

namespace Flint {

FLINT_REGISTER(Animator);

class Animator::System : public SceneSystem {
public:
    std::vector<Ref<Animator>> Animators;

    void OnAnimate() override {
        // Works on a copy, because event handlers may enable or disable animators and so change
        // the list. The test skips those that have gone or stopped running since.
        for (const Ref<Animator>& animator : std::vector(Animators)) {
            if (animator && animator->Running()) Guarded("Animation", [&] { animator->Advance(Time::Delta()); });
        }
    }
};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnEnable() {
    Scene::System<System>().Animators.emplace_back(this);
    // Disabling does not stop the states, so a clip that was playing carries on and AutoPlay stays
    // out of its way.
    if (!AutoPlay.empty() && !IsPlaying()) Play(AutoPlay);
}

void Animator::OnDisable() {
    std::erase(Scene::System<System>().Animators, Ref(this));
    // After a pause there is no recent pose to blend from, so the next clip starts without its
    // blend.
    mHasShown = false;
    mBlendLeft = 0;
}

const std::vector<Ref<ClipState>>& Animator::States() {
    // States are made on first use and then kept; a later change of Clips is not picked up once
    // they exist.
    if (mStates.empty() && Clips) {
        for (const Clip& clip : Clips->clips)
            mStateRefs.emplace_back(mStates.emplace_back(clip));
    }
    return mStateRefs;
}

Ref<ClipState> Animator::State(std::string_view name) {
    const auto& states = States();
    const auto found = std::ranges::find(states, name, [](const auto& state) -> auto& { return state->Name(); });
    return found == states.end() ? nullptr : *found;
}

Ref<ClipState> Animator::Required(std::string_view name) {
    Ref<ClipState> state = State(name);
    if (!state) Misses::Note("clip", fmt::format("{}:{}", Object().Path(), name));
    return state;
}

Ref<ClipState> Animator::Play(std::string_view name) {
    const Ref<ClipState> state = Required(name);
    // An unknown name is noted and leaves the current clips and the queue untouched.
    if (!state) return nullptr;
    mQueue.clear();
    for (ClipState& other : mStates) {
        // Also those that were only paused, or they would later begin in their middle.
        if (&other != state.Get() && (other.Enabled || other.Weight > 0)) other.Stop();
    }
    // The state's time is not reset, so a clip that is already playing goes on from where it is.
    Start(*state);
    return state;
}

Ref<ClipState> Animator::PlayQueued(std::string_view name) {
    // With nothing to wait for, the clip starts at once.
    if (!IsPlaying() && mQueue.empty()) return Play(name);
    const Ref<ClipState> state = Required(name);
    if (state) mQueue.push_back(state);
    return state;
}

Ref<ClipState> Animator::CrossFade(std::string_view name, float seconds) {
    const Ref<ClipState> state = Required(name);
    if (!state) return nullptr;
    mQueue.clear();
    for (ClipState& other : mStates) {
        // This also catches the requested clip if it is playing, but the FadeTo(1) below overrides
        // it, so it rises from its present weight.
        if (other.Enabled) other.FadeTo(0, seconds);
    }
    if (!state->Enabled) state->Weight = 0;
    state->Enabled = true;
    state->FadeTo(1, seconds);
    return state;
}

void Animator::Start(ClipState& state) {
    state.Enabled = true;
    state.Weight = 1;
    // A fade left from an earlier CrossFade would go on changing the weight.
    state.mFadeLeft.reset();
    mBlendLeft = mHasShown ? state.Source().blendIn : 0;
}

void Animator::StartNextIfIdle() {
    if (IsPlaying() || mQueue.empty()) return;
    Start(*mQueue.front());
    mQueue.pop_front();
}

void Animator::Stop() {
    mQueue.clear();
    for (ClipState& state : mStates)
        state.Stop();
}

void Animator::Stop(std::string_view name) {
    const Ref<ClipState> state = State(name);
    if (!state) return;
    state->Stop();
    // Removed before the queue moves on, or the stopped clip could start again straight away.
    std::erase(mQueue, state);
    StartNextIfIdle();
}

bool Animator::IsPlaying() const {
    return std::ranges::any_of(mStates, &ClipState::Enabled);
}

bool Animator::IsPlaying(std::string_view name) const {
    return std::ranges::any_of(mStates, [&](const ClipState& state) { return state.Enabled && state.Name() == name; });
}

void Animator::Sample() {
    mBlendLeft = 0;
    Show(1);
}

void Animator::Advance(float seconds) {
    if (!IsPlaying()) return;
    std::vector<ClipEvent> events;
    for (ClipState& state : mStates) {
        if (state.Enabled) state.Advance(seconds, events);
    }
    // The share of the remaining blend that this frame covers. A blend of 0.3 in steps of 0.1
    // gives 1/3, 1/2 and then 1, which are equal parts of the way. With no blend left it is 1, and
    // nothing is divided by zero.
    const float strength = seconds < mBlendLeft ? seconds / mBlendLeft : 1;
    mBlendLeft = std::max(0.f, mBlendLeft - seconds);
    const bool ending = std::ranges::any_of(mStates, [](const auto& state) { return state.Enabled && state.IsOver(); });
    // A clip that ends in this frame is shown at full strength, as its last pose gets no further
    // frame.
    Show(ending ? 1 : strength);

    // Only after Show, which skips states that are no longer enabled.
    for (ClipState& state : mStates) {
        if (state.Enabled && state.IsOver()) state.Stop();
    }
    StartNextIfIdle();
    // Last, so that a handler finds the frame complete and may play whatever it likes.
    for (const ClipEvent& event : events)
        OnEvent(event);
}

void Animator::Show(float strength) {
    if (!mMixer) mMixer = std::make_unique<ClipMixer>(Object());
    for (const ClipState& state : mStates) {
        // Mixes at the states' current times without advancing them, which lets Sample show a pose
        // at once.
        if (state.Enabled && state.Weight > 0) mMixer->Add(state.Source(), state.SampleTime(), state.Weight);
    }
    mHasShown = true;
    mMixer->Apply(strength);
}

} // namespace Flint

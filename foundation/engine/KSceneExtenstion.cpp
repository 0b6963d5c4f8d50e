/*
 * Runs delayed calls and tweens as routines on a behaviour, beside small helpers for objects,
 * particles, colours and sound. Both delayed calls end up in CallAfter, and both tweens in
 * RunPhases, where a plain tween is a list of one phase. The routines own their callbacks, which
 * therefore outlast the call that started them.
 */
#include "foundation/engine/KSceneExtenstion.h"

#include "engine/audio/AudioSource.h"
#include "engine/host/Http.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Widget.h"
#include "foundation/KMath.h"

namespace KestLib::KExtenstion {
namespace {

using namespace Flint;

constexpr float OneFrameDelay = 0.001f;

// The action is taken by value because the coroutine may resume after its caller has returned,
// when a reference would dangle.
Routine CallAfter(float delay, Action action) {
    if (delay > 0) co_await (delay > OneFrameDelay ? Seconds(delay) : NextFrame());
    action();
}

/// Like any step of a routine, the one that reaches the end runs to its end: a tween whose last value deactivates its
/// own object still finishes.
Routine RunPhases(std::vector<float> durations, std::function<void(int, float)> action, Action onFinish,
                  TimeRate getTimeRate) {
    for (int phase = 0; phase < std::ssize(durations); ++phase) {
        // The wait sits in the loop's increment, so a phase takes its first step without waiting.
        // With a duration of 0.1 and frames of 0.04, t is 0.4, 0.8 and then 1; the 0.02 left over
        // is not carried into the next phase.
        for (float elapsed = 0;; co_await NextFrame()) {
            elapsed += (getTimeRate ? getTimeRate() : 1) * Time::Delta();
            // A phase of zero or negative length gives 1 at once, which also avoids dividing by
            // zero.
            const float t = durations[phase] > 0 ? KMath::Saturate(elapsed / durations[phase]) : 1;
            action(phase, t);
            if (t == 1) break;
        }
    }
    // With an empty list of durations this is all that runs.
    if (onFinish) onFinish();
}

} // namespace

void DelayedCall(const BehaviourRef& owner, float delay, Action action) {
    owner->StartRoutine(CallAfter(delay, std::move(action)));
}

void PostCall(const BehaviourRef& owner, Action action) {
    // A delay equal to OneFrameDelay is not greater than it, so CallAfter waits for the next frame
    // and not for a time.
    DelayedCall(owner, OneFrameDelay, std::move(action));
}

void FloatLerp(const BehaviourRef& owner, float start, float end, float duration, std::function<void(float)> action,
               Action onFinish, TimeRate getTimeRate) {
    auto step = [start, end, action = std::move(action)](int, float t) {
        // Interpolating at 1 may miss the end by a rounding error, so the end is passed on
        // directly.
        action(t == 1 ? end : KMath::Lerp(start, end, t));
    };
    FloatLerp(owner, {duration}, std::move(step), std::move(onFinish), std::move(getTimeRate));
}

void FloatLerp(const BehaviourRef& owner, std::vector<float> phaseDurations, std::function<void(int, float)> action,
               Action onFinish, TimeRate getTimeRate) {
    owner->StartRoutine(
        RunPhases(std::move(phaseDurations), std::move(action), std::move(onFinish), std::move(getTimeRate)));
}

void Destroy(const ObjectRef& object, float delaySec) {
    if (object) object->Destroy(delaySec);
}

void SetLocalX(const ObjectRef& object, float x) {
    const Vec3 position = object->LocalPosition();
    object->SetLocalPosition({x, position.y, position.z});
}

void ForceStart(const Ref<ParticleSystem>& system) {
    system->Restart();
}

void SetPlaybackSpeed(const Ref<ParticleSystem>& system, float speed) {
    system->SetPlaybackSpeed(speed);
}

void SetAlpha(SpriteRenderer& renderer, float a) {
    renderer.Tint.a = a;
}

void SetAlpha(Widget& image, float a) {
    image.Tint.a = a;
}

void PlayAudio(const ObjectRef& object, std::shared_ptr<AudioClip> clip) {
    constexpr float SpareSeconds = 0.1f;
    // Read before the clip is moved into the source below.
    const float duration = clip->Duration();
    const Ref<AudioSource> source = object->Add<AudioSource>();
    source->Clip = std::move(clip);
    source->Play();
    // Removes the source alone, not the object: a clip of 2 seconds loses its source after 2.1.
    source->Destroy(duration + SpareSeconds);
}

bool IsSucceeded(const HttpTransfer& request) {
    return request.Error().empty();
}

} // namespace KestLib::KExtenstion

#pragma once

#include "engine/scene/Behaviour.h"
#include "foundation/KExtenstion.h"

namespace Flint {
class AudioClip;
class HttpTransfer;
class ParticleSystem;
class SpriteRenderer;
class Widget;
} // namespace Flint

/// The helpers that need a scene: finding children, calling later, and tweening a number. The delayed calls and tweens
/// are routines of the behaviour that is passed in, so they take their first step at once and end silently with it.
namespace KestLib::KExtenstion {

using ObjectRef = Flint::Ref<Flint::SceneObject>;
using BehaviourRef = Flint::Ref<Flint::Behaviour>;
/// How fast a tween's time runs, asked anew each frame. Empty means 1.
using TimeRate = std::function<float()>;

/// The descendant at a path of names, active or not; the object itself for an empty path. Empty, and a miss, when there
/// is none: use SceneObject::TryFind for a child that may rightly be absent.
inline ObjectRef FindChild(const ObjectRef& object, std::string_view path) {
    return object->Find(path);
}
inline ObjectRef FindChild(const BehaviourRef& component, std::string_view path) {
    return component->Object().Find(path);
}
template <class T>
Flint::Ref<T> FindChild(const ObjectRef& object, std::string_view path) {
    return object->Find<T>(path);
}
template <class T>
Flint::Ref<T> FindChild(const BehaviourRef& component, std::string_view path) {
    return component->Object().Find<T>(path);
}

/// The first object of that name among this one and all below it.
inline ObjectRef SearchForName(const ObjectRef& object, std::string_view name) {
    return object->Search(name);
}
template <class T>
Flint::Ref<T> SearchForName(const ObjectRef& object, std::string_view name) {
    const ObjectRef found = object->Search(name);
    return found ? found->Get<T>() : nullptr;
}

inline std::vector<ObjectRef> Children(const ObjectRef& object) {
    return object->Children();
}

template <class T>
Flint::Ref<T> GetOrAddComponent(const ObjectRef& object) {
    return object->GetOrAdd<T>();
}

template <class T>
void RemoveComponent(const ObjectRef& object) {
    for (const Flint::Ref<T>& component : object->GetAll<T>())
        component->Destroy();
}

/// Runs `action` after `delay` seconds: at once for 0 or less, and in the next frame for up to a millisecond.
void DelayedCall(const BehaviourRef& owner, float delay, Flint::Action action);
/// Runs `action` in the next frame.
void PostCall(const BehaviourRef& owner, Flint::Action action);

/// Calls `action` each frame with a value on its way from `start` to `end`. The first call has a frame's time behind it
/// already; the last has `end` exactly, and `onFinish` follows it.
void FloatLerp(const BehaviourRef& owner, float start, float end, float duration, std::function<void(float)> action,
               Flint::Action onFinish = {}, TimeRate getTimeRate = {});
/// The same from 0 to 1 for each phase in turn. A phase begins in the frame in which the one before it ends.
void FloatLerp(const BehaviourRef& owner, std::vector<float> phaseDurations,
               std::function<void(int phase, float t)> action, Flint::Action onFinish = {}, TimeRate getTimeRate = {});

/// Does nothing for an object that is gone already.
void Destroy(const ObjectRef& object, float delaySec = 0);

inline void SetLayerRecusively(const ObjectRef& object, int layer) {
    object->SetLayerWithChildren(layer);
}
void SetLocalX(const ObjectRef& object, float x);

/// Plays the system and those below it from time 0.
void ForceStart(const Flint::Ref<Flint::ParticleSystem>& system);
void SetPlaybackSpeed(const Flint::Ref<Flint::ParticleSystem>& system, float speed);
void SetAlpha(Flint::SpriteRenderer& renderer, float a);
/// The alpha of the image's own colour: what hangs below it does not fade.
void SetAlpha(Flint::Widget& image, float a);

/// Plays a clip once, through an audio source that the object keeps only for that long.
void PlayAudio(const ObjectRef& object, std::shared_ptr<Flint::AudioClip> clip);

bool IsSucceeded(const Flint::HttpTransfer& request);
inline bool IsFailed(const Flint::HttpTransfer& request) {
    return !IsSucceeded(request);
}

} // namespace KestLib::KExtenstion

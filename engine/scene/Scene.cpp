/*
 * Drives the world frame by frame and gives the engine its one current scene. Step advances the
 * time first, then runs systems, behaviours and routines in a fixed order, and destroys doomed
 * things last, so that objects doomed during a frame work until its end. Systems are created on
 * first request and live as long as the scene.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Misses.h"
#include "engine/host/Clock.h"
#include "engine/host/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RoutineRunner.h"

#include <cmath>
#include <utility>

namespace Flint {
namespace {

Scene* gCurrent = nullptr;

} // namespace

float Time::Delta() {
    return Scene::Current().FrameTime();
}

float Time::Now() {
    return float(Scene::Current().Elapsed());
}

int64_t Time::Frame() {
    return Scene::Current().Frame();
}

Scene::Scene() : mRoot(SceneObject::MakeRoot(/*active=*/true)), mLibrary(SceneObject::MakeRoot(/*active=*/false)) {
    if (gCurrent) throw std::logic_error("there is a scene already");
    gCurrent = this;
    Input::Reset();
}

Scene::~Scene() {
    mRoot->SetActive(false);
    mRoot->DestroyContents();
    mLibrary->DestroyContents();
    while (!mSystems.empty()) {
        // Taken out first, because a system's destructor may still ask for older ones.
        const auto newest = std::move(mSystems.back().second);
        mSystems.pop_back();
    }
    // Cleared last, because behaviours and systems may still call Current while they are torn
    // down.
    gCurrent = nullptr;
}

Scene& Scene::Current() {
    if (!gCurrent) throw std::logic_error("there is no scene");
    return *gCurrent;
}

Ref<SceneObject> Scene::Find(std::string_view name) {
    for (const Ref<SceneObject>& object : Current().Root().Hierarchy(Among::Active)) {
        if (object->Name() == name) return object;
    }
    Misses::Note("object", name);
    return nullptr;
}

// The size is read again on each pass, so a system added during a phase still gets that phase.
// Growing the list moves only the pointers, so references to systems stay valid.
template <class Phase>
void Scene::RunSystems(Phase phase) {
    // By index, because a system may bring another into being.
    for (size_t i = 0; i < mSystems.size(); ++i)
        Guarded("Scene system", [&] { phase(*mSystems[i].second); });
}

void Scene::Step(float seconds, bool draw) {
    mFrameTime = seconds;
    mElapsed += seconds;
    ++mFrame;
    Clock::Advance(std::chrono::duration<double>(seconds));

    Input::BeginFrame();
    RunSystems([](SceneSystem& system) { system.OnInput(); });
    StartNewBehaviours();
    CallStarted(&Behaviour::OnUpdate);
    System<RoutineRunner>().ResumeDue();
    // What this frame brought in is started now, so that it is never drawn without a late update.
    StartNewBehaviours();
    RunSystems([](SceneSystem& system) { system.OnAnimate(); });
    CallStarted(&Behaviour::OnLateUpdate);
    RunSystems([](SceneSystem& system) { system.OnSettle(); });
    RunSystems([draw](SceneSystem& system) { system.OnRender(draw); });
    DestroyDoomed();
}

void Scene::StepFor(float seconds) {
    // Rounds to whole frames: 0.5 seconds gives 30 steps, 0.01 gives one, and 0.005 gives none.
    for (long frames = std::lround(seconds / FixedFrameTime); frames > 0; --frames)
        Step();
}

void Scene::SetApplicationPaused(bool paused) {
    if (std::exchange(mApplicationPaused, paused) == paused) return;
    mRunning.ForEach(
        [paused](Behaviour& behaviour) { behaviour.Guard([&] { behaviour.OnApplicationPause(paused); }); });
}

SceneSystem* Scene::FindSystem(std::type_index type) const {
    for (const auto& [systemType, system] : mSystems) {
        // The match is on the exact type, so a system is not found under the name of its base
        // class.
        if (systemType == type) return system.get();
    }
    return nullptr;
}

SceneSystem& Scene::AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system) {
    return *mSystems.emplace_back(type, std::move(system)).second;
}

// Each pass takes the whole list away, so a behaviour that an OnStart adds lands in a fresh list
// and is started by the next pass. One that is not running when its turn comes is dropped from the
// list.
void Scene::StartNewBehaviours() {
    while (!mUnstarted.empty()) {
        for (const Ref<Behaviour>& behaviour : std::exchange(mUnstarted, {})) {
            if (!behaviour || !behaviour->mRunning || behaviour->mStarted) continue;
            behaviour->mStarted = true;
            behaviour->Call(&Behaviour::OnStart);
        }
    }
}

void Scene::CallStarted(void (Behaviour::*call)()) {
    mRunning.ForEach([call](Behaviour& behaviour) {
        if (behaviour.mStarted) behaviour.Call(call);
    });
}

// Entries that are not due go back into the list, behind any that were doomed meanwhile. Doomed at
// time 2 with no delay, a target goes in this frame; with a delay of 0.5 it stays until the
// elapsed time reaches 2.5. The result tells only of real destruction, so that waiting entries
// cannot keep DestroyDoomed looping.
template <class T>
bool Scene::DestroyDue(std::vector<Doomed<T>>& doomed) {
    bool destroyedAny = false;
    for (Doomed<T>& entry : std::exchange(doomed, {})) {
        if (!entry.target) continue;
        if (entry.time > mElapsed) {
            doomed.push_back(std::move(entry));
            continue;
        }
        entry.target->DestroyNow();
        destroyedAny = true;
    }
    return destroyedAny;
}

void Scene::DestroyDoomed() {
    // A farewell call may doom something else, which then goes in the same frame.
    while (DestroyDue(mDoomedBehaviours) || DestroyDue(mDoomedObjects)) {
    }
}

} // namespace Flint

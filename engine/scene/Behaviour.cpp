/*
 * Moves a behaviour through its life by comparing its flags with the state of its object. Refresh
 * is the centre: it creates the behaviour when due, stops routines on an inactive object, and
 * enters or leaves the scene's running list. Retire goes through Refresh once more, so OnDisable
 * comes before OnDestroy. Flags change before the virtual calls, because those calls may lead back
 * here.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Xml.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Scene.h"

#include <boost/core/demangle.hpp>

#include <utility>

namespace Flint {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (std::exchange(mEnabled, enabled) != enabled && mObject) Refresh();
}

void Behaviour::Destroy(float delay) {
    Scene& scene = Scene::Current();
    // Only queued, with the time it falls due: at 10 with a delay of 2, that is 12.
    scene.mDoomedBehaviours.push_back({this, scene.Elapsed() + delay});
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (mRetired || !mObject->ActiveInHierarchy()) return {};
    // Drops finished routines, or the list would grow with every start.
    std::erase_if(mRoutines, [](const RoutineHandle& handle) { return !handle.Running(); });

    // Listed before its first step, which may already deactivate this object.
    const auto run = std::make_shared<RoutineRun>(std::move(routine), mObject->Name());
    mRoutines.emplace_back(run);
    Scene::System<RoutineRunner>().Start(run);
    return RoutineHandle(run);
}

void Behaviour::StopAllRoutines() {
    // The loop walks a list of its own, so changes to mRoutines meanwhile cannot disturb it.
    for (const RoutineHandle& routine : std::exchange(mRoutines, {}))
        routine.Stop();
}

void Behaviour::OnTemplateElement(const XmlElement& element) {
    element.Fail(fmt::format("<{}> has no meaning here", element.Name()));
}

void Behaviour::Call(void (Behaviour::*call)()) {
    Guard([&] { (this->*call)(); });
}

std::string Behaviour::Describe() const {
    return fmt::format("{} on {}", boost::core::demangle(typeid(*this).name()), mObject->Path());
}

void Behaviour::CreateIfDue() {
    if (mCreated || mRetired || !mObject->ActiveInHierarchy()) return;
    mCreated = true;
    Call(&Behaviour::OnCreate);
}

void Behaviour::Refresh() {
    CreateIfDue();
    const bool active = !mRetired && mObject->ActiveInHierarchy();
    if (!active) StopAllRoutines();
    if (mRunning == (active && mEnabled)) return;

    // Flipped first: if OnEnable calls SetEnabled(false), the nested Refresh sees a running
    // behaviour and calls OnDisable.
    mRunning = !mRunning;
    Scene& scene = Scene::Current();
    if (mRunning) {
        scene.mRunning.Add(*this);
        if (!mStarted) scene.mUnstarted.emplace_back(this);
        Call(&Behaviour::OnEnable);
    } else {
        scene.mRunning.Remove(*this);
        Call(&Behaviour::OnDisable);
    }
}

void Behaviour::Retire() {
    if (std::exchange(mRetired, true)) return;
    Refresh();
    if (mCreated) Call(&Behaviour::OnDestroy);
}

void Behaviour::DestroyNow() {
    Retire();
    // Refs expire only after the last callbacks, which may still use them.
    ExpireRefs();
    auto& siblings = mObject->mBehaviours;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Behaviour>::get);
    // Held until the function returns, so the list no longer has the entry when the destructor
    // runs.
    const std::unique_ptr<Behaviour> self = std::move(*place);
    siblings.erase(place);
}

} // namespace Flint

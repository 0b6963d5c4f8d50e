#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <boost/describe/class.hpp>

/// Inside a behaviour's class: names its base and lists the members that templates set and clones keep. A member may be
/// private; a leading "m" is dropped in templates, so mText is the attribute Text. The source file completes it with
/// FLINT_REGISTER from "engine/scene/BehaviourType.h".
#define FLINT_BEHAVIOUR(Class, Base, ...) BOOST_DESCRIBE_CLASS(Class, (Base), (__VA_ARGS__), (), ())

namespace Flint {

class XmlElement;

/// A piece of logic on a scene object, which owns it. The scene makes the calls below; an exception ends only the call
/// it escapes from. A behaviour is *running* while it is enabled and its object is active in the hierarchy.
class Behaviour : public RefTarget {
public:
    virtual ~Behaviour();

    SceneObject& Object() const { return *mObject; }

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool Running() const { return mRunning; }

    /// Takes this behaviour off its object at the end of this frame, or of the first frame after the delay.
    void Destroy(float delay = 0);

    /// Runs the routine's first step now and the rest in later frames, until it ends or the object is deactivated or
    /// destroyed. Disabling the behaviour does not stop it. On an inactive object it does not run at all.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// While a template is read: this behaviour's fields have been set from `element`, except references, which wait
    /// for the end of the file. The place to check them or to build child objects. Comes again for each override.
    virtual void OnTemplateRead([[maybe_unused]] const XmlElement& element) {}
    /// While a template is read, before OnTemplateRead: a child element that names no field. Fails unless overridden.
    virtual void OnTemplateElement(const XmlElement& element);

protected:
    Behaviour() = default;

    /// Once, when the object is first active, even if the behaviour is disabled. Children come before their parents.
    virtual void OnCreate() {}
    /// Each time it begins to run.
    virtual void OnEnable() {}
    /// Once, before its first update or late update.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    /// After all updates, routines and animation.
    virtual void OnLateUpdate() {}
    /// Each time it ceases to run, also on destruction.
    virtual void OnDisable() {}
    /// Once at the end, if OnCreate ran.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause([[maybe_unused]] bool paused) {}

private:
    friend class Scene;
    friend class SceneObject;

    template <class Body>
    void Guard(Body&& body) {
        try {
            body();
        } catch (const std::exception& error) {
            Log::Error("{}: {}", Describe(), error.what());
        }
    }

    void Call(void (Behaviour::*call)());
    std::string Describe() const;
    void CreateIfDue();
    void Refresh();
    void Retire();
    void DestroyNow();

    SceneObject* mObject = nullptr;
    std::vector<RoutineHandle> mRoutines;
    bool mEnabled = true;
    bool mCreated = false;
    bool mRunning = false;
    bool mStarted = false;
    bool mRetired = false;

    BOOST_DESCRIBE_CLASS(Behaviour, (), (), (), (mEnabled))
};

} // namespace Flint

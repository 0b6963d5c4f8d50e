#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SafeList.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Time.h"

#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Flint {

class Behaviour;
class SceneObject;

/// The world: it owns every object and behaviour and steps them frame by frame. One scene exists at a time, made by the
/// application or by a test, and the rest of the engine reaches it through Current.
class Scene {
public:
    static constexpr float FixedFrameTime = 1.f / 60;

    Scene();
    Scene(const Scene&) = delete;
    ~Scene();

    static Scene& Current();

    /// The first active object of that name anywhere in the scene. A miss when there is none.
    static Ref<SceneObject> Find(std::string_view name);

    template <std::derived_from<SceneSystem> T>
    static T& System() {
        Scene& scene = Current();
        if (SceneSystem* system = scene.FindSystem(typeid(T))) return static_cast<T&>(*system);
        return static_cast<T&>(scene.AddSystem(typeid(T), std::make_unique<T>()));
    }

    /// One frame: input, first-frame calls, updates, routines, animation, late updates, cameras, destruction.
    void Step(float seconds = FixedFrameTime, bool draw = false);
    /// As many frames of FixedFrameTime as fill that time, undrawn.
    void StepFor(float seconds);

    /// Tells every running behaviour that the application went to the background or came back.
    void SetApplicationPaused(bool paused);

    /// The nameless object whose children are the top-level objects. They do not report it as their parent.
    SceneObject& Root() const { return *mRoot; }
    /// The inactive object below which templates are kept.
    SceneObject& Library() const { return *mLibrary; }

    double Elapsed() const { return mElapsed; }
    float FrameTime() const { return mFrameTime; }
    int64_t Frame() const { return mFrame; }

private:
    friend class Behaviour;
    friend class SceneObject;

    template <class T>
    struct Doomed {
        Ref<T> target;
        double time;
    };

    SceneSystem* FindSystem(std::type_index type) const;
    SceneSystem& AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system);
    template <class Phase>
    void RunSystems(Phase phase);
    void StartNewBehaviours();
    void CallStarted(void (Behaviour::*call)());
    void DestroyDoomed();
    template <class T>
    bool DestroyDue(std::vector<Doomed<T>>& doomed);

    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> mSystems;
    std::unique_ptr<SceneObject> mRoot;
    std::unique_ptr<SceneObject> mLibrary;
    SafeList<Behaviour> mRunning;
    std::vector<Ref<Behaviour>> mUnstarted;
    std::vector<Doomed<SceneObject>> mDoomedObjects;
    std::vector<Doomed<Behaviour>> mDoomedBehaviours;
    double mElapsed = 0;
    float mFrameTime = FixedFrameTime;
    int64_t mFrame = 0;
    bool mApplicationPaused = false;
};

} // namespace Flint

#pragma once

namespace Flint {

/// A service that works on many behaviours at a fixed point of the frame: widget input, animation, drawing. The scene
/// makes it on the first `Scene::System<T>()` and destroys it after all objects, the newest system first. Within one
/// phase, systems run in the order they were made.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;

    /// After the frame's input was read, before any behaviour runs.
    virtual void OnInput() {}
    /// After updates and routines, before late updates.
    virtual void OnAnimate() {}
    /// After late updates, when everything stands where it will be seen.
    virtual void OnSettle() {}
    /// The cameras' turn. It comes every frame, but pixels are only wanted when `draw` is set.
    virtual void OnRender([[maybe_unused]] bool draw) {}
};

} // namespace Flint

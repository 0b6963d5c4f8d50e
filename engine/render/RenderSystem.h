#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SafeList.h"
#include "engine/render/Rehearsal.h"
#include "engine/scene/SceneSystem.h"

namespace Flint {

class Camera;
class Renderer;
class SceneLighting;

/// Knows the scene's running cameras, renderers and lights, which enter and leave by themselves, and draws the frames
/// that are wanted.
class RenderSystem : public SceneSystem {
public:
    static RenderSystem& Get();

    /// Lets every camera render, from the lowest depth to the highest.
    void DrawFrame();

    SafeList<Camera> Cameras;
    SafeList<Renderer> Renderers;
    SafeList<SceneLighting> Lights;
    Ref<Camera> MainCamera;
    Flint::Rehearsal Rehearsal;

private:
    void OnRender(bool draw) override;
};

} // namespace Flint

#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GlObject.h"
#include "engine/scene/Scene.h"

namespace Flint {
namespace {

bool ClearsTheScreen(const Camera& camera) {
    return camera.Clear == CameraClear::Covered ||
           (camera.Clear == CameraClear::Color && camera.Viewport == Rect{0, 0, 1, 1});
}

} // namespace

RenderSystem& RenderSystem::Get() {
    return Scene::System<RenderSystem>();
}

void RenderSystem::OnRender(bool draw) {
    if (draw) DrawFrame();
}

void RenderSystem::DrawFrame() {
    Display::BeginFrame();
    Graphics::SetTarget(nullptr);
    GlObject::DeleteReleased();
    Guarded("Rehearsal", [this] { Rehearsal.DrawNext(); });
    Graphics::ResetStats();

    std::vector<Ref<Camera>> cameras;
    Cameras.ForEach([&](Camera& camera) { cameras.emplace_back(camera); });
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->Depth; });

    const auto firstOnScreen = std::ranges::find_if(cameras, [](const Ref<Camera>& camera) { return !camera->Target; });
    if (firstOnScreen == cameras.end() || !ClearsTheScreen(**firstOnScreen)) Graphics::Clear(Color::Black());
    for (const Ref<Camera>& camera : cameras) {
        if (camera && camera->Running()) Guarded("Camera", [&] { camera->Render(); });
    }
    // A window's swap does this too. Without one, the frames would pile up in the driver's memory until it runs out
    // of room for them.
    Display::Flush();
}

} // namespace Flint

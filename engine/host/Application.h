#pragma once

#include "engine/host/Host.h"
#include "engine/host/Window.h"
#include "engine/scene/Scene.h"

namespace Flint {

/// A program in a window: it owns the host, the window and the scene, and runs frames at the host's target rate until
/// the window is closed or the game quits. Each frame steps the world as often as a `StepClock` says, and draws once.
class Application {
public:
    /// The window opens while the caller loads the first scene, and is there by the first frame.
    Application(const Window::Options& window, const std::filesystem::path& dataFolder);

    void Run();

private:
    Host mHost;
    std::future<std::unique_ptr<Window>> mOpening;
    Scene mScene;
};

} // namespace Flint

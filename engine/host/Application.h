#pragma once

#include "engine/host/Host.h"
#include "engine/host/Window.h"
#include "engine/scene/Scene.h"

namespace Flint {

/// A program in a window: it owns the host, the window and the scene, and runs frames at the host's target rate until
/// the window is closed or the game quits.
class Application {
public:
    /// A longer frame is cut to this, so that a stall slows the game down instead of making it jump.
    static constexpr float LongestFrame = 0.1f;

    Application(const Window::Options& window, const std::filesystem::path& dataFolder);

    void Run();

private:
    Host mHost;
    Window mWindow;
    Scene mScene;
};

} // namespace Flint

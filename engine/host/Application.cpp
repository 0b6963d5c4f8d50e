/*
 * Runs the main loop of a game in a window. The pacer decides when a frame is due, the step clock
 * turns the real time that passed into a number of fixed steps, and the host takes the scene
 * through them.
 */
#include "engine/host/Application.h"

#include "engine/audio/AudioManager.h"
#include "engine/host/FramePacer.h"
#include "engine/host/StepClock.h"

namespace Flint {

Application::Application(const Window::Options& window, const std::filesystem::path& dataFolder)
    : mHost(dataFolder), mOpening(Window::OpenAside(window)) {
    AudioManager::Get().SetOutput(AudioOutput::OpenDevice());
}

void Application::Run() {
    // Blocks until the window is open and rethrows what opening it threw. It also empties the
    // future, so Run works once.
    const std::unique_ptr<Window> opened = mOpening.get();
    Window& window = *opened;
    window.Adopt();
    FramePacer pacer(mHost.TargetFrameRate);
    StepClock clock;
    while (!window.WasClosed() && !mHost.IsQuitting()) {
        const int steps = clock.Gain(pacer.WaitForNextFrame());
        window.PumpEvents();
        mScene.SetApplicationPaused(!window.IsInFront());
        // A frame that came before the next step would show the same picture again.
        if (steps == 0) continue;
        for (int step = 1; step <= steps; ++step)
            mHost.Step(mScene, Scene::FixedFrameTime, /*draw=*/step == steps);
        window.Present(mHost.VerticalSync);
    }
}

} // namespace Flint

#include "engine/host/Application.h"

#include "engine/audio/AudioManager.h"

#include <thread>

namespace Flint {

Application::Application(const Window::Options& window, const std::filesystem::path& dataFolder)
    : mHost(dataFolder), mWindow(window) {
    AudioManager::Get().SetOutput(AudioOutput::OpenDevice());
}

void Application::Run() {
    using Steady = std::chrono::steady_clock;
    Steady::time_point lastFrame = Steady::now();
    Steady::time_point due = lastFrame;
    while (!mWindow.WasClosed() && !mHost.IsQuitting()) {
        // Counted from when the last frame was due, so that oversleeping does not add up.
        due = std::max(due + Steady::duration(std::chrono::seconds(1)) / mHost.TargetFrameRate, Steady::now());
        std::this_thread::sleep_until(due);
        const Steady::time_point now = Steady::now();
        const float seconds = std::chrono::duration<float>(now - lastFrame).count();
        lastFrame = now;

        mWindow.PumpEvents();
        mScene.SetApplicationPaused(!mWindow.IsInFront());
        mHost.Step(mScene, std::min(seconds, LongestFrame), /*draw=*/true);
        mWindow.Present(mHost.VerticalSync);
    }
}

} // namespace Flint

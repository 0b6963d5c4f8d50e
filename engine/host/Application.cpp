#include "engine/host/Application.h"

#include "engine/audio/AudioManager.h"
#include "engine/host/FramePacer.h"

namespace Flint {

Application::Application(const Window::Options& window, const std::filesystem::path& dataFolder)
    : mHost(dataFolder), mWindow(window) {
    AudioManager::Get().SetOutput(AudioOutput::OpenDevice());
}

void Application::Run() {
    FramePacer pacer(mHost.TargetFrameRate);
    while (!mWindow.WasClosed() && !mHost.IsQuitting()) {
        const float seconds = std::chrono::duration<float>(pacer.WaitForNextFrame()).count();

        mWindow.PumpEvents();
        mScene.SetApplicationPaused(!mWindow.IsInFront());
        mHost.Step(mScene, std::min(seconds, LongestFrame), /*draw=*/true);
        mWindow.Present(mHost.VerticalSync);
    }
}

} // namespace Flint

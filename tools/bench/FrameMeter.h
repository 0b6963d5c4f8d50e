#pragma once

#include "engine/host/FramePacer.h"
#include "engine/render/RenderPass.h"
#include "tools/drive/Driver.h"

namespace Flint {
class Window;
}

namespace Vorlane {

/// While it lives, it draws each frame that the driver steps and measures those that belong to its scene: first as
/// they are, then with each pass of a frame left out in turn, to find what each pass costs. With a window it presents
/// every frame there, paced as the game paces itself; without one it waits for each frame to be finished.
class FrameMeter {
public:
    FrameMeter(Driver& driver, Flint::Window* window, std::function<bool()> isInScene);
    FrameMeter(const FrameMeter&) = delete;
    ~FrameMeter();

    bool HasEnough() const;
    /// One line of JSON.
    std::string Report(std::string_view scene, std::optional<double> firstFrameSeconds) const;

private:
    static constexpr size_t WantedFrames = 600;
    /// Of each pass left out, and as many of whole frames. A state holds for a run of frames, and the first few of each
    /// run are not counted, as they still pay for drawing that the frames before them left to the renderer's threads.
    static constexpr size_t WantedPassFrames = 24;
    static constexpr int PassRun = 6;
    static constexpr int SettlingFrames = 2;
    /// Whole frames, then each pass left out.
    static constexpr int PassStates = Flint::RenderPasses::Count + 1;

    void OnStep(std::chrono::nanoseconds update);
    /// Draws and finishes or presents the frame; returns its time.
    double ShowFrame();
    /// The pass that the next frame leaves out, while the passes are measured.
    int PassState() const { return mPassFrame / PassRun % PassStates; }
    std::optional<Flint::RenderPass> NextLeftOut() const;
    double MeanCpuMs(int state) const;

    Driver& mDriver;
    std::function<bool()> mIsInScene;
    Flint::Window* mWindow;
    std::optional<Flint::FramePacer> mPacer;
    std::vector<double> mUpdateMs;
    std::vector<double> mFrameMs;
    /// The process's processor time, all threads, over the measured frames and the time that they took.
    double mCpuMs = 0;
    double mWallMs = 0;
    double mLastCpuMs = 0;
    /// The most of any frame.
    int mDrawCalls = 0;
    int mTriangles = 0;
    /// Of all frames, also those on the way into the scene, where things are used for the first time.
    double mWorstMs = 0;
    /// The process's most memory in megabytes, from its start to the last of the measured frames: what it holds later
    /// for the passes left out and the floor is the bench's, not the scene's.
    long mPeakRssMb = 0;
    /// While the passes are measured: frames so far, and the processor time of each state's frames.
    int mPassFrame = 0;
    std::array<std::vector<double>, PassStates> mPassCpuMs;
};

} // namespace Vorlane

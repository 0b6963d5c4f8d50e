#include "tools/bench/FrameMeter.h"

#include "engine/host/Screen.h"
#include "engine/host/Window.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "foundation/KOptional.h"

#include <numeric>

#include <sys/resource.h>

namespace Vorlane {

using namespace Flint;

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

/// Until the frame is finished as the screen would show it, or with `drawnOnly` until what was drawn is done.
template <class Work>
double TimeOf(Work work, bool drawnOnly = false) {
    const auto start = std::chrono::steady_clock::now();
    work();
    drawnOnly ? Display::Wait() : Display::Finish();
    return Milliseconds(std::chrono::steady_clock::now() - start).count();
}

double Percentile(std::vector<double> values, size_t percent) {
    if (values.empty()) throw DriveError("the scene never came up");
    const auto nth = values.begin() + (values.size() - 1) * percent / 100;
    std::ranges::nth_element(values, nth);
    return *nth;
}

/// The least that a frame can cost on this machine: a clear and one full-screen quad, with one sample a pixel.
double FloorMs() {
    const auto target = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height());
    std::vector<double> times(200);
    std::ranges::generate(times, [&] {
        return TimeOf(
            [&] {
                Graphics::SetTarget(target);
                Graphics::Clear(Color::Black());
                Graphics::Copy(Texture::White(), target);
            },
            /*drawnOnly=*/true);
    });
    return Percentile(times, 50);
}

rusage Usage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

/// The most memory that the process has held so far, in megabytes.
long PeakRssMb() {
    constexpr long KilobytesPerMegabyte = 1024;
    return Usage().ru_maxrss / KilobytesPerMegabyte;
}

/// The process's processor time so far, of all its threads.
double CpuMs() {
    const rusage usage = Usage();
    const auto ms = [](timeval time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

/// The renderer's worker threads as they were asked for; 0 lets it pick.
int AskedThreads() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    return threads ? std::atoi(threads) : 0;
}

} // namespace

FrameMeter::FrameMeter(Driver& driver, Window* window, std::function<bool()> isInScene)
    : mDriver(driver), mIsInScene(std::move(isInScene)), mWindow(window) {
    // The frames before were stepped unseen; this one pays for what they would have prepared. In a window it goes
    // there, as every frame does, so that no picture is made for it that the game never makes.
    if (mWindow) {
        Display::DrawFrame();
        mWindow->Present(/*verticalSync=*/false);
        Display::Wait();
    } else {
        TimeOf(Display::DrawFrame);
    }
    if (mWindow) mPacer.emplace(Host::DefaultFrameRate);
    mLastCpuMs = CpuMs();
    mDriver.AfterStep = std::bind_front(&FrameMeter::OnStep, this);
}

FrameMeter::~FrameMeter() {
    mDriver.AfterStep = nullptr;
    RenderPasses::LeaveOut(std::nullopt);
}

bool FrameMeter::HasEnough() const {
    return std::ranges::all_of(mPassCpuMs, [](const auto& frames) { return frames.size() >= WantedPassFrames; });
}

std::optional<RenderPass> FrameMeter::NextLeftOut() const {
    if (mFrameMs.size() < WantedFrames || PassState() == 0) return std::nullopt;
    return static_cast<RenderPass>(PassState() - 1);
}

double FrameMeter::ShowFrame() {
    if (!mWindow) return TimeOf(Display::DrawFrame);
    Display::DrawFrame();
    mWindow->PumpEvents();
    mWindow->Present(/*verticalSync=*/false);
    return Milliseconds(KestLib::Unwrap(mPacer).WaitForNextFrame()).count();
}

void FrameMeter::OnStep(std::chrono::nanoseconds update) {
    const double updateMs = Milliseconds(update).count();
    RenderPasses::LeaveOut(NextLeftOut());
    // Off screen a frame is its update and its drawing; in a window it is the time from one frame shown to the next.
    const double frameMs = (mWindow ? 0 : updateMs) + ShowFrame();
    const double now = CpuMs();
    const double cpuMs = now - std::exchange(mLastCpuMs, now);
    mWorstMs = std::max(mWorstMs, frameMs);
    if (!mIsInScene()) return;
    if (mFrameMs.size() >= WantedFrames) {
        if (mPassFrame % PassRun >= SettlingFrames) mPassCpuMs.at(PassState()).push_back(cpuMs);
        ++mPassFrame;
        return;
    }
    mUpdateMs.push_back(updateMs);
    mFrameMs.push_back(frameMs);
    if (mFrameMs.size() == WantedFrames) mPeakRssMb = PeakRssMb();
    mCpuMs += cpuMs;
    mWallMs += frameMs;
    mDrawCalls = std::max(mDrawCalls, Graphics::Stats().DrawCalls);
    mTriangles = std::max(mTriangles, Graphics::Stats().Triangles);
}

double FrameMeter::MeanCpuMs(int state) const {
    const std::vector<double>& frames = mPassCpuMs.at(state);
    return std::accumulate(frames.begin(), frames.end(), 0.0) / std::max<size_t>(frames.size(), 1);
}

std::string FrameMeter::Report(std::string_view scene, std::optional<double> firstFrameSeconds) const {
    std::string passes;
    for (int pass = 0; pass < RenderPasses::Count; ++pass) {
        passes += fmt::format(R"({}"{}": {:.2f})", pass ? ", " : "",
                              RenderPasses::NameOf(static_cast<RenderPass>(pass)), MeanCpuMs(0) - MeanCpuMs(pass + 1));
    }
    const double frames = std::max<double>(mFrameMs.size(), 1);
    const std::string firstFrame =
        firstFrameSeconds ? fmt::format(R"(, "first_frame_s": {:.3f})", *firstFrameSeconds) : "";
    return fmt::format(
        R"({{"scene": "{}", "threads": {}, "floor_ms": {:.2f}, "update_ms": {:.2f}, "frame_ms": {:.2f}, )"
        R"("frame_p99_ms": {:.2f}, "worst_ms": {:.2f}, "draw_calls": {}, "triangles": {}, )"
        R"("fps": {:.1f}, "cpu_ms_per_frame": {:.2f}, "peak_rss_mb": {}{}, "passes": {{{}}}}})",
        scene, AskedThreads(), FloorMs(), Percentile(mUpdateMs, 50), Percentile(mFrameMs, 50), Percentile(mFrameMs, 99),
        mWorstMs, mDrawCalls, mTriangles, 1000 * frames / mWallMs, mCpuMs / frames,
        mPeakRssMb ? mPeakRssMb : PeakRssMb(), firstFrame, passes);
}

} // namespace Vorlane

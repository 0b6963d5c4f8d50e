#include "tools/bench/FrameMeter.h"

#include "engine/host/Screen.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

#include <sys/resource.h>

using namespace Flint;

namespace Vorlane {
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

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

FrameMeter::FrameMeter(Driver& driver, std::function<bool()> isInScene)
    : mDriver(driver), mIsInScene(std::move(isInScene)) {
    // The frames before were stepped unseen; this one pays for what they would have prepared.
    TimeOf(Display::DrawFrame);
    mDriver.AfterStep = std::bind_front(&FrameMeter::OnStep, this);
}

void FrameMeter::OnStep(std::chrono::nanoseconds update) {
    const double updateMs = Milliseconds(update).count();
    const double frameMs = updateMs + TimeOf(Display::DrawFrame);
    mWorstMs = std::max(mWorstMs, frameMs);
    if (!mIsInScene()) return;
    mUpdateMs.push_back(updateMs);
    mFrameMs.push_back(frameMs);
    mDrawCalls = std::max(mDrawCalls, Graphics::Stats().DrawCalls);
    mTriangles = std::max(mTriangles, Graphics::Stats().Triangles);
}

std::string FrameMeter::Report(std::string_view scene) const {
    return fmt::format(R"({{"scene": "{}", "floor_ms": {:.2f}, "update_ms": {:.2f}, "frame_ms": {:.2f}, )"
                       R"("frame_p99_ms": {:.2f}, "worst_ms": {:.2f}, "draw_calls": {}, "triangles": {}, )"
                       R"("peak_rss_mb": {}}})",
                       scene, FloorMs(), Percentile(mUpdateMs, 50), Percentile(mFrameMs, 50), Percentile(mFrameMs, 99),
                       mWorstMs, mDrawCalls, mTriangles, PeakMegabytes());
}

} // namespace Vorlane

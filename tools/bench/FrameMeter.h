#pragma once

#include "tools/drive/Driver.h"

namespace Vorlane {

/// While it lives, it draws each frame that the driver steps and times those that belong to its scene.
class FrameMeter {
public:
    FrameMeter(Driver& driver, std::function<bool()> isInScene);
    FrameMeter(const FrameMeter&) = delete;
    ~FrameMeter() { mDriver.AfterStep = nullptr; }

    bool HasEnough() const { return mFrameMs.size() >= WantedFrames; }
    /// One line of JSON.
    std::string Report(std::string_view scene) const;

private:
    static constexpr size_t WantedFrames = 600;

    void OnStep(std::chrono::nanoseconds update);

    Driver& mDriver;
    std::function<bool()> mIsInScene;
    std::vector<double> mUpdateMs;
    std::vector<double> mFrameMs;
    /// The most of any frame.
    int mDrawCalls = 0;
    int mTriangles = 0;
    /// Of all frames, also those on the way into the scene, where things are used for the first time.
    double mWorstMs = 0;
};

} // namespace Vorlane

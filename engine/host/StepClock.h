#pragma once

#include <chrono>

namespace Flint {

/// Turns the real time between frames into whole steps of the world, each `Scene::FixedFrameTime` long, so that the
/// world steps alike however fast frames come: a frame runs as many steps as the clock has gained since the one
/// before. Whoever runs the frames keeps one as long as they run.
class StepClock {
public:
    /// The most steps of one frame, a tenth of a second; time lost beyond them is dropped, and the world slows down
    /// through a stall rather than leaping over it.
    static constexpr int MostSteps = 6;

    /// Takes the real time since the last frame and tells how many steps are due.
    int Gain(std::chrono::duration<double> elapsed);

private:
    /// Frames come a little early or late, and a frame that ends just short of a step is counted as a step, so that
    /// a display as fast as the steps gets one step each frame rather than none and then two. In steps.
    static constexpr double Slack = 0.25;

    /// Time gained and not stepped yet, in steps; less than one after each frame, and at least -Slack.
    double mOwed = 0;
};

} // namespace Flint

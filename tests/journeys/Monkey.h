#pragma once

#include "tools/drive/Driver.h"

#include <random>

namespace Vorlane {

/// Touches, drags, presses the back key and leaves the application at random. It favours what can be touched and now
/// and then fights properly, or it would never get far.
class Monkey {
public:
    Monkey(Driver& driver, uint32_t seed) : mDriver(driver), mRandom(seed) {}

    void Romp(float seconds);
    /// Finds the lobby with the back key and taps alone; a DriveError when there is no way.
    void GoHome();
    /// From the lobby: a stage of any kind, for an account that may play them all.
    void StartAnyStage();

    /// The layers that have been on top.
    const std::set<std::string>& Visited() const { return mVisited; }

private:
    void Move();
    void TapSomething();
    void TouchWithTwoFingers();
    void LeaveAndReturn();
    void Fight();

    int Roll(int first, int last) { return std::uniform_int_distribution(first, last)(mRandom); }
    float UpTo(float most) { return std::uniform_real_distribution(0.f, most)(mRandom); }
    Flint::Vec2 AnyPoint();

    Driver& mDriver;
    std::mt19937 mRandom;
    std::set<std::string> mVisited;
};

} // namespace Vorlane

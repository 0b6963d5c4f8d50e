#pragma once

#include "app/model/VorAccount.h"

/// Measures an account against one step of an achievement. The server completes steps by it, and the game shows it.
namespace Vorlane::VorAchievement {

struct Progress {
    bool Completed = false;
    /// Never more than Required.
    int Current = 0;
    int Required = 0;
};

Progress GetProgress(const VorAccount& account, const VorGameData::AchievementDataT& row);

} // namespace Vorlane::VorAchievement

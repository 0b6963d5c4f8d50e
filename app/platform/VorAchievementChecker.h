#pragma once

#include "app/platform/VorPlatform.h"
#include "engine/core/Event.h"

namespace Vorlane {

/// Mirrors the account's completed achievement steps to the game services, each of them once.
class VorAchievementChecker {
public:
    /// Follows the account from now on and asks the services what they have.
    static void Init();
    static void OnAchievementLoaded(std::optional<VorPlatform::AchievementStates> states);
    static void OnAccountUpdated(const VorAccount* prev);

private:
    static inline std::optional<VorPlatform::AchievementStates> mAchievementStates;
    static inline Flint::Event<>::Id mListener = 0;
};

} // namespace Vorlane

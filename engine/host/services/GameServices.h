#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Flint {

/// A platform's services for games: who the player is, and which achievements they have. Answers come on the main
/// thread, at once or later.
class GameServices {
public:
    static constexpr int Complete = 100;

    struct Player {
        std::string id;
        std::string name;
        std::string avatarUrl;
    };

    struct Achievement {
        std::string id;
        std::string title;
        bool completed = false;
    };

    using AchievementList = std::optional<std::vector<Achievement>>;

    virtual ~GameServices() = default;

    /// Signing in fails until this was called.
    virtual void Activate() = 0;
    virtual void SignIn(std::function<void(bool)> onResult) = 0;
    virtual void SignOut() = 0;
    virtual bool IsSignedIn() const = 0;
    virtual Player LocalPlayer() const = 0;

    virtual void LoadAchievements(std::function<void(const AchievementList&)> onResult) = 0;
    virtual void Report(const std::string& achievementId, int percentage) = 0;
    virtual void ShowAchievements() = 0;
};

} // namespace Flint

#pragma once

#include "app/Vor.h"
#include "app/model/VorAccount.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Vorlane {

/// Who is signed in to the game services; all empty when nobody is.
struct PlatformUserInfo {
    /// Enough to log in to the account that it is bound to: never show or log it.
    std::string Id;
    std::string Name;
    std::string Thumbnail;

    Vorlane::UserInfo UserInfo() const { return {Name, Thumbnail}; }
};

/// The game's view of the platform's game services, in Vor::Platform for the whole run. This base is a device that has
/// none.
class VorPlatform {
public:
    /// Whether each achievement is completed, by its id with the services.
    using AchievementStates = std::map<std::string, bool>;

    virtual ~VorPlatform() = default;

    static std::shared_ptr<VorPlatform> Create();

    virtual void Init() {}
    /// Whether the login should not even try to sign in.
    virtual bool BypassLogin([[maybe_unused]] bool lastLoginFailed) { return false; }
    /// Whether the login should go on after a failed sign-in.
    virtual bool CheckLoginFailed() { return true; }
    virtual void Login(std::function<void(bool)> onResult) { onResult(false); }
    virtual void GetAuthCode(std::function<void(std::optional<std::string>)> callback) { callback(std::nullopt); }
    virtual bool IsLogin() const { return false; }
    virtual void Logout() {}
    virtual PlatformUserInfo UserInfo() const { return {}; }
    virtual void OpenAppPage() {}
    virtual void LoadAchievements(std::function<void(std::optional<AchievementStates>)> callback) {
        callback(std::nullopt);
    }
    virtual void ReportAchievement([[maybe_unused]] const std::string& achievementId, [[maybe_unused]] int percentage) {
    }
};

} // namespace Vorlane

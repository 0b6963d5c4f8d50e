#pragma once

#include "app/platform/VorPlatform.h"
#include "engine/host/services/GameServices.h"

namespace Vorlane {

/// The platform of a device with game services, over the services that it is made with. `VorPlatform::Create` makes
/// the one that `Vor::Platform` holds for the whole run.
class VorGooglePlay : public VorPlatform {
public:
    explicit VorGooglePlay(std::unique_ptr<Flint::GameServices> services) : mServices(std::move(services)) {}

    /// Opens the services' own list of achievements.
    static void ShowAchievementUI();

    void Init() override;
    void Login(std::function<void(bool)> onResult) override;
    bool IsLogin() const override { return mServices->IsSignedIn(); }
    void Logout() override { mServices->SignOut(); }
    PlatformUserInfo UserInfo() const override;
    void OpenAppPage() override;
    /// Never answers while nobody is signed in.
    void LoadAchievements(std::function<void(std::optional<AchievementStates>)> callback) override;
    void ReportAchievement(const std::string& achievementId, int percentage) override;

private:
    std::unique_ptr<Flint::GameServices> mServices;
};

} // namespace Vorlane

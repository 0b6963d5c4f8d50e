/*
 * Passes the game's platform calls on to the game services in mServices. The calls that concern a
 * player check IsLogin first: with nobody signed in, UserInfo is empty, and loading or reporting
 * achievements does nothing. ShowAchievementUI is static and finds its object through
 * Vor::Platform.
 */
#include "app/platform/VorGooglePlay.h"

#include "BuildSettings.h"
#include "app/dev/VorDebug.h"
#include "app/model/PlatformId.h"
#include "engine/host/Host.h"

using namespace Flint;

namespace Vorlane {

void VorGooglePlay::ShowAchievementUI() {
    // The cast gives null for a platform of another kind, and then nothing opens.
    if (const auto platform = std::dynamic_pointer_cast<VorGooglePlay>(Vor::Platform))
        platform->mServices->ShowAchievements();
}

void VorGooglePlay::Init() {
    mServices->Activate();
}

void VorGooglePlay::Login(std::function<void(bool)> onResult) {
    if (IsLogin()) return onResult(true);
    mServices->SignIn(std::move(onResult));
}

PlatformUserInfo VorGooglePlay::UserInfo() const {
    if (!IsLogin()) return {};
    const GameServices::Player player = mServices->LocalPlayer();
    // The merged id is enough to log in to the account, so the log gets a fixed word in its place.
    VorDebug::Log("GooglePlay UserInfo : {0}/{1}", PlatformId::Merge(PlatformId::Google, "(secret)"), player.name);
    return {PlatformId::Merge(PlatformId::Google, player.id), player.name, player.avatarUrl};
}

void VorGooglePlay::OpenAppPage() {
    Host::Current().OpenUrl(std::string(BuildSettings::StorePage));
}

void VorGooglePlay::LoadAchievements(std::function<void(std::optional<AchievementStates>)> callback) {
    if (!IsLogin()) return;
    mServices->LoadAchievements([callback = std::move(callback)](const auto& list) {
        // A missing list is passed on as nullopt, distinct from an empty list, which gives an
        // empty map.
        if (!list) return callback(std::nullopt);
        AchievementStates states;
        for (const GameServices::Achievement& achievement : *list)
            states[achievement.id] = achievement.completed;
        callback(std::move(states));
    });
}

void VorGooglePlay::ReportAchievement(const std::string& achievementId, int percentage) {
    if (IsLogin()) mServices->Report(achievementId, percentage);
}

} // namespace Vorlane

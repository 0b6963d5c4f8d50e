#include "app/platform/VorPlatform.h"

#include "BuildSettings.h"
#include "app/VorString.h"
#include "app/dev/VorDebug.h"
#include "app/model/PlatformId.h"
#include "app/platform/ServiceScreens.h"
#include "engine/host/Host.h"
#include "engine/host/services/LocalGameServices.h"

using namespace Flint;

namespace Vorlane {
namespace {

/// The achievements that the services know: the datasheet's steps that have an id with them.
std::vector<GameServices::Achievement> Catalogue() {
    std::vector<GameServices::Achievement> catalogue;
    if (!Vor::GameData) return catalogue;
    for (const auto& row : Vor::GameData->AchievementData) {
        if (row->storeAchievementId.empty()) continue;
        catalogue.push_back({row->storeAchievementId, Vor::String->AchievementName(row->id, row->step)});
    }
    return catalogue;
}

} // namespace

std::shared_ptr<VorPlatform> VorPlatform::Create() {
    VorDebug::Log("VorPlatform.Create");
    return std::make_shared<VorGooglePlay>(
        std::make_unique<LocalGameServices>(Host::Current().Data, Catalogue, ServiceScreens::OpenAchievements));
}

void VorGooglePlay::ShowAchievementUI() {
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
    VorDebug::Log("GooglePlay UserInfo : {0}/{1}", PlatformId::Merge(PlatformId::Google, "(secret)"), player.name);
    return {PlatformId::Merge(PlatformId::Google, player.id), player.name, player.avatarUrl};
}

void VorGooglePlay::OpenAppPage() {
    Host::Current().OpenUrl(std::string(BuildSettings::StorePage));
}

void VorGooglePlay::LoadAchievements(std::function<void(std::optional<AchievementStates>)> callback) {
    if (!IsLogin()) return;
    mServices->LoadAchievements([callback = std::move(callback)](const auto& list) {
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

/*
 * Create builds the platform object: a VorGooglePlay over local game services, which are given the
 * data folder, the achievement catalogue and the screen to open.
 */
#include "app/platform/VorPlatform.h"

#include "app/VorString.h"
#include "app/dev/VorDebug.h"
#include "app/platform/ServiceScreens.h"
#include "app/platform/VorGooglePlay.h"
#include "engine/host/Host.h"
#include "engine/host/services/LocalGameServices.h"

using namespace Flint;

namespace Vorlane {
namespace {

/// The achievements that the services know: the datasheet's steps that have an id with them.
std::vector<GameServices::Achievement> Catalogue() {
    std::vector<GameServices::Achievement> catalogue;
    // Until the datasheet is loaded the list is empty. Create passes this function and not its
    // result, so it can be called once the data is there.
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

} // namespace Vorlane

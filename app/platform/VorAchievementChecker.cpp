/*
 * Compares the account's completed steps with the states that the game services returned, and
 * reports those still open there. Init subscribes to account updates and asks for the states; both
 * paths end in OnAccountUpdated. It goes through the whole account, so updates that came before
 * the states are caught up on when these arrive.
 */
#include "app/platform/VorAchievementChecker.h"

#include "app/dev/VorDebug.h"
#include "app/model/VorAccountEvents.h"
#include "app/model/VorGameDataExtention.h"
#include "engine/host/services/GameServices.h"

using namespace Flint;

namespace Vorlane {

void VorAchievementChecker::Init() {
    // Calling Init again replaces the listener instead of adding a second one.
    VorAccountEvents::OnAccountUpdated.Remove(mListener);
    mListener = VorAccountEvents::OnAccountUpdated.Add(OnAccountUpdated);
    Vor::Platform->LoadAchievements(OnAchievementLoaded);
}

void VorAchievementChecker::OnAchievementLoaded(std::optional<VorPlatform::AchievementStates> states) {
    if (states) {
        const auto achieved = std::ranges::count_if(*states, [](const auto& entry) { return entry.second; });
        VorDebug::Log("AchievementLoaded : total={0} / achieved={1}", states->size(), achieved);
    }
    mAchievementStates = std::move(states);
    OnAccountUpdated(nullptr);
}

void VorAchievementChecker::OnAccountUpdated(const VorAccount*) {
    if (!Vor::Platform->IsLogin() || !mAchievementStates) return;
    const auto groups = VorGameDataExtention::GroupByIds(Vor::GameData->AchievementData);
    for (const auto& [id, packed] : Vor::Account->Achievements) {
        auto steps = groups.Get(id);
        // With 5 steps and CompletedStep 3 the first 3 stay; with CompletedStep 7 the size stays
        // 5, so no empty rows are added.
        steps.resize(std::min<size_t>(steps.size(), AchievementStepInfo::Unpack(packed).CompletedStep));
        for (const auto& step : steps) {
            const auto state = mAchievementStates->find(step->storeAchievementId);
            // Ids that the services did not list are skipped. The exchange marks a listed one
            // completed at once, so later updates do not report it again.
            if (state == mAchievementStates->end() || std::exchange(state->second, true)) continue;
            Vor::Platform->ReportAchievement(step->storeAchievementId, GameServices::Complete);
        }
    }
}

} // namespace Vorlane

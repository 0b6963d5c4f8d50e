/*
 * Init passes this object to the ad service as its listener and asks for an ad for each zone but
 * None. Play keeps the callback and starts the show. OnShowEnded and OnShowFailed both bring the
 * outcome to OnShowResult, then the same placement is requested again.
 */
#include "app/platform/EngineAdsProvider.h"

#include "app/dev/VorDebug.h"
#include "foundation/KEnum.h"

#include <utility>

namespace Vorlane {

using Flint::AdService;
namespace KEnum = KestLib::KEnum;

void EngineAdsProvider::Init() {
    mService->Initialize(GameId, *this);
    KEnum::ForEach<AdvertiseZone>([this](AdvertiseZone zone, std::string_view placement) {
        if (zone == AdvertiseZone::None) return;
        mAdsLoaded[zone] = false;
        mService->Load(std::string(placement));
    });
    VorDebug::Log("- EngineAds : {0}", mService->Version());
}

bool EngineAdsProvider::IsReady(AdvertiseZone zone) const {
    return mService->IsUsable() && mAdsLoaded.contains(zone) && mAdsLoaded.at(zone);
}

void EngineAdsProvider::Play(AdvertiseZone zone, ShownCallback shownCallback) {
    mShownCallback = std::move(shownCallback);
    mService->Show(KEnum::Name(zone));
}

void EngineAdsProvider::OnShowResult(AdService::Ending result) {
    // The member is emptied before the call, so a callback that starts another Play keeps its new
    // callback, and a second result finds nothing to call.
    if (const ShownCallback callback = std::exchange(mShownCallback, {}))
        callback(result == AdService::Ending::Completed);
}

void EngineAdsProvider::OnShowFailed(const std::string& placement) {
    OnShowEnded(placement, AdService::Ending::Unknown);
}

void EngineAdsProvider::OnShowEnded(const std::string& placement, AdService::Ending ending) {
    OnShowResult(ending);
    mService->Load(placement);
}

void EngineAdsProvider::OnLoaded(const std::string& placement) {
    // A placement that names no zone is ignored.
    if (const auto zone = KEnum::Parse<AdvertiseZone>(placement)) mAdsLoaded[*zone] = true;
}

} // namespace Vorlane

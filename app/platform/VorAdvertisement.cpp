/*
 * Serves one ad request at a time, held in mInstance from StartAds until OnShowResult has answered
 * it. StartAds launches the Show routine, which polls the provider until the zone is ready and
 * then plays the ad. A timeout and a finished ad both go through OnShowResult. Before Init,
 * StartAds just answers false.
 */
#include "app/platform/VorAdvertisement.h"

#include "app/VorContext.h"
#include "app/dev/VorDebug.h"
#include "app/platform/EngineAdsProvider.h"
#include "app/platform/ServiceScreens.h"
#include "engine/host/services/LocalAdService.h"

using namespace Flint;

namespace Vorlane {
namespace {

constexpr double ReadyTimeoutSeconds = 5;
constexpr float ReadyPollSeconds = 0.5f;
constexpr double ShortestAdSeconds = 5;

double SecondsSince(Clock::TimePoint time) {
    return std::chrono::duration<double>(Clock::Now() - time).count();
}

} // namespace

void VorAdvertisement::Init() {
    Init(std::make_unique<EngineAdsProvider>(std::make_unique<LocalAdService>(ServiceScreens::OpenAd)));
}

void VorAdvertisement::Init(std::unique_ptr<IAdsProvider> provider) {
    mInit = true;
    mInstance.reset();
    mProvider = std::move(provider);
    mProvider->Init();
    VorDebug::Log("Ads Providers listing...");
}

void VorAdvertisement::StartAds(AdvertiseZone zone, Callback callback) {
    if (!mInit || mInstance) {
        VorDebug::Log(mInit ? "Another Ads already playing" : "Ads not initialized");
        return callback(false);
    }
    mInstance = std::make_shared<VorAdvertisement>();
    mInstance->mZone = zone;
    mInstance->mCallback = std::move(callback);
    Vor::Context->StartRoutine(Show());
}

Routine VorAdvertisement::Show() {
    const Clock::TimePoint firstTest = Clock::Now();
    while (!mProvider->IsReady(mInstance->mZone)) {
        if (SecondsSince(firstTest) > ReadyTimeoutSeconds) {
            VorDebug::Log("AdsProvider ready timeout.");
            co_return OnShowResult(false);
        }
        co_await Seconds(ReadyPollSeconds);
    }
    // Set before Play, since OnShowResult measures from it.
    mInstance->mStartTime = Clock::Now();
    mProvider->Play(mInstance->mZone, OnShowResult);
}

void VorAdvertisement::OnShowResult(bool succeeded) {
    const std::optional<Clock::TimePoint>& start = mInstance->mStartTime;
    // After a ready timeout there is no start time, so elapsed counts as 5, which is not below the
    // limit, and nothing is logged as too early. An ad that ends after 3 seconds is too early, and
    // its success becomes false.
    const double elapsed = start ? SecondsSince(*start) : ShortestAdSeconds;
    if (elapsed < ShortestAdSeconds) {
        VorDebug::Log("Ads finished too early : {0} sec", elapsed);
        succeeded = false;
    }
    // The callback lives in the request, so the reset waits until it returns; a StartAds made
    // inside it is refused with false.
    Guarded("Ad callback", [&] { mInstance->mCallback(succeeded); });
    mInstance.reset();
}

} // namespace Vorlane

/*
 * Joins the ad service's listener interface to IAdsProvider. The service reports through the
 * privately inherited overrides, which update mAdsLoaded and use up mShownCallback, while IsReady
 * reads the one and Play fills the other. Init comes first, since it gives the service its
 * listener.
 */
#pragma once

#include "BuildSettings.h"
#include "app/platform/IAdsProvider.h"
#include "engine/host/services/AdService.h"

#include <map>
#include <memory>

namespace Vorlane {

/// Gets ads from the host's ad service, which it owns, and keeps one loaded for every zone.
class EngineAdsProvider : public IAdsProvider, private Flint::AdService::Listener {
public:
    static constexpr std::string_view GameId = BuildSettings::AdsGameId;

    explicit EngineAdsProvider(std::unique_ptr<Flint::AdService> service) : mService(std::move(service)) {}

    void Init() override;
    bool IsAvailable(AdvertiseZone) const override { return true; }
    bool IsReady(AdvertiseZone zone) const override;
    void Play(AdvertiseZone zone, ShownCallback shownCallback) override;
    void OnShowResult(Flint::AdService::Ending result);

private:
    void OnShowFailed(const std::string& placement) override;
    void OnShowEnded(const std::string& placement, Flint::AdService::Ending ending) override;
    void OnLoaded(const std::string& placement) override;

    std::unique_ptr<Flint::AdService> mService;
    // Held from Play until the first result takes it.
    ShownCallback mShownCallback;
    // Init adds an entry for each zone but None; IsReady takes a zone without an entry as not
    // ready.
    std::map<AdvertiseZone, bool> mAdsLoaded;
};

} // namespace Vorlane

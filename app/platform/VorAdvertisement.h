#pragma once

#include "app/platform/IAdsProvider.h"
#include "engine/host/Clock.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <optional>

namespace Vorlane {

/// Shows rewarded ads, one at a time. An object of this class is the request being served.
class VorAdvertisement {
public:
    using Callback = IAdsProvider::ShownCallback;

    static void Init();
    static void Init(std::unique_ptr<IAdsProvider> provider);
    /// `callback` is always called, once: with true when an ad was watched to its end.
    static void StartAds(AdvertiseZone zone, Callback callback);

private:
    static Flint::Routine Show();
    static void OnShowResult(bool succeeded);

    static inline bool mInit = false;
    static inline std::unique_ptr<IAdsProvider> mProvider;
    static inline std::shared_ptr<VorAdvertisement> mInstance;

    Callback mCallback;
    std::optional<Flint::Clock::TimePoint> mStartTime;
    AdvertiseZone mZone{};
};

} // namespace Vorlane

#pragma once

#include <boost/describe/enum.hpp>

#include <functional>

namespace Vorlane {

/// The places where an ad is offered. A member's name is its placement with the ad service.
BOOST_DEFINE_ENUM_CLASS(AdvertiseZone, None, shop_ads, stage_prepare, stage_result, stage_revive, stage_daily)

/// Somewhere to get rewarded ads from.
class IAdsProvider {
public:
    /// Told whether the ad was watched to its end.
    using ShownCallback = std::function<void(bool watched)>;

    virtual ~IAdsProvider() = default;

    virtual void Init() = 0;
    virtual bool IsAvailable(AdvertiseZone zone) const = 0;
    virtual bool IsReady(AdvertiseZone zone) const = 0;
    virtual void Play(AdvertiseZone zone, ShownCallback shownCallback) = 0;
};

} // namespace Vorlane

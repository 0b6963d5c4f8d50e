#pragma once

#include "engine/host/services/AdService.h"
#include "engine/host/services/ServiceScreen.h"

namespace Flint {

class Label;
class Sprite;

/// Ads without a network: every placement shows the game's own card, whose template carries an AdCard.
class LocalAdService : public AdService, public RefTarget {
public:
    explicit LocalAdService(ServiceScreen::Opener openCard) : mOpenCard(std::move(openCard)) {}

    void Initialize(std::string_view, Listener& listener) override { mListener = &listener; }
    bool IsUsable() const override { return mListener != nullptr; }
    std::string Version() const override { return "local"; }
    void Load(const std::string& placement) override { mListener->OnLoaded(placement); }
    void Show(const std::string& placement) override;

private:
    ServiceScreen::Opener mOpenCard;
    Listener* mListener = nullptr;
};

/// Counts down and then closes by itself; closing it sooner is skipping it. It waits while the player looks elsewhere.
class AdCard : public ServiceScreen {
public:
    static constexpr float Duration = 6;

    bool WasWatched() const { return mElapsed >= Duration; }

private:
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override { mPaused = paused; }

    Ref<Label> mCountdown;
    Ref<Sprite> mProgress;
    float mElapsed = 0;
    bool mPaused = false;

    FLINT_BEHAVIOUR(AdCard, ServiceScreen, mCountdown, mProgress)
};

} // namespace Flint

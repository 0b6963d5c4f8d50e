#pragma once

#include "ui/framework/VorUIBase.h"

namespace Vorlane {

struct S_Login;

/// The first screen. It brings up the platform's services, logs in, offers a retry when that fails, and gives way to
/// the lobby, which closes it.
class VorLogoUI : public VorUIBase {
public:
    /// The least time from bringing up the services to the lobby.
    static constexpr float LogoDuration = 2;

    void StartLogin();
    void OnLoginSuccess(const S_Login& reply);
    void OnLoginError(int error);
    /// Quits.
    void OnBackButton() override;

protected:
    void OnCreate() override;
    void OnStart() override { StartRoutine(Begin()); }

private:
    Flint::Routine Begin();
    Flint::Routine EndLogo(float remain);
    void SendToStore();

    float mStartTime = 0;
};

/// Warms up the game's assets in the background, once the player is logged in.
namespace VorLobbyJob {
void Do();
}

} // namespace Vorlane

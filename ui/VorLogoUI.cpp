/*
 * Runs the start of the game as a chain of routines and callbacks. After a short pause Begin
 * starts the platform services and then the login; success waits out the rest of the logo time
 * before opening the lobby, while failure leads to a retry, the store or the exit. The start time
 * is set once, so retries count towards the logo time.
 */
#include "ui/VorLogoUI.h"

#include "app/Vor.h"
#include "app/VorContext.h"
#include "app/VorString.h"
#include "app/model/Packets.h"
#include "app/net/VorServerLogin.h"
#include "app/platform/VorPlatform.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssetPreloader.h"
#include "ui/VorMainUI.h"
#include "ui/play/VorPopupUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr float BeforeServicesSec = 0.3f;
constexpr float BeforeLoginSec = 0.1f;
constexpr float BeforeQuitSec = 3;
constexpr float BeforePreloadSec = 1;

/// A first login can fail before any table has come.
std::string TextOr(std::string_view id, std::string builtIn) {
    return Vor::String->IsTableReady() ? Vor::String->Get(id) : std::move(builtIn);
}

} // namespace

void VorLogoUI::OnCreate() {
    Object().Find<Widget>("Base/Star")->Alpha = 0;
}

Routine VorLogoUI::Begin() {
    co_await Seconds(BeforeServicesSec);
    // Taken before Init, so that the time the services need counts as logo time.
    mStartTime = Time::Now();
    Vor::Platform->Init();
    co_await Seconds(BeforeLoginSec);
    StartLogin();
}

void VorLogoUI::StartLogin() {
    VorServerLogin::StartLogin(Bind(this, &VorLogoUI::OnLoginSuccess), Bind(this, &VorLogoUI::OnLoginError),
                               /*confirmOverride=*/true);
}

void VorLogoUI::OnLoginSuccess(const S_Login& /*reply*/) {
    // A login that succeeds 0.8 seconds after the start leaves 1.2 to wait; after 5 seconds the
    // remainder is negative.
    StartRoutine(EndLogo(mStartTime + LogoDuration - Time::Now()));
    VorLobbyJob::Do();
}

Routine VorLogoUI::EndLogo(float remain) {
    co_await Seconds(remain);
    Vor::MainUI->StartLobby(/*fromLogo=*/true);
}

void VorLogoUI::OnLoginError(int error) {
    // Another attempt with the same version would fail again, so this case offers the store
    // instead of a retry.
    if (error == int(E_Login::NotSupportedVersion)) {
        VorPopupUI::MsgBox(
            TextOr("System_ClientVersion", "The game version is too low. Please update to the latest version."),
            Bind(this, &VorLogoUI::SendToStore));
    } else {
        VorPopupUI::YesNo(TextOr("System_Retry", "Retry login?"), Bind(this, &VorLogoUI::StartLogin), Vor::ExitGame);
    }
}

void VorLogoUI::SendToStore() {
    Vor::Platform->OpenAppPage();
    KExtenstion::DelayedCall(this, BeforeQuitSec, Vor::ExitGame);
}

void VorLogoUI::OnBackButton() {
    Vor::ExitGame();
}

void VorLobbyJob::Do() {
    // The delay belongs to the context and not to the logo screen, which the lobby may close
    // before it runs out.
    KExtenstion::DelayedCall(Vor::Context, BeforePreloadSec, VorAssetPreloader::Preload);
}

} // namespace Vorlane

/*
 * Builds the first scene, starts the services when the context object is created, and passes the
 * back key on to the UI.
 */
#include "app/VorContext.h"

#include "engine/host/Host.h"
#include "engine/host/Input.h"
#include "engine/host/services/ServiceScreen.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/Templates.h"
#include "ui/framework/VorUIManager.h"

using namespace Flint;

namespace Vorlane {

FLINT_REGISTER(VorContext);

void VorContext::LoadFirstScene() {
    Templates::Instantiate("Scene/Camera");
    // VorDebug finds its widgets under the path "Widgetry/TopMostLayer", so the root needs exactly
    // this name.
    Templates::Instantiate("Widgetry/Root")->SetName("Widgetry");
    // Comes last, since its creation runs Vor::Init, which looks up the camera and the widgets.
    Templates::Instantiate("Scene/Context");
    // The context has logged why.
    if (!Vor::MainUI) throw std::runtime_error("The game could not start.");
}

void VorContext::OnCreate() {
    Host::Current().TargetFrameRate = 60;
    Host::Current().VerticalSync = false;
    Vor::Context = this;
    Vor::Init();
}

void VorContext::OnUpdate() {
    // An open service screen keeps the back key from the UI.
    if (Input::KeyWentDown(Key::Back) && !ServiceScreen::IsAnyOpen()) Vor::UIManager->OnBackButton();
}

} // namespace Vorlane

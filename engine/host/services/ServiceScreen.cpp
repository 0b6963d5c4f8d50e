#include "engine/host/services/ServiceScreen.h"

#include "engine/host/Input.h"
#include "engine/scene/BehaviourType.h"
#include "engine/widgets/Button.h"

namespace Flint {

FLINT_REGISTER(ServiceScreen);

void ServiceScreen::OnCreate() {
    CloseButton->Clicked.Add(Bind(this, &ServiceScreen::Close));
}

void ServiceScreen::OnLateUpdate() {
    // Late, so that the game's own update still finds this screen open and leaves the key alone.
    if (Input::KeyWentDown(Key::Back)) Close();
}

void ServiceScreen::Close() {
    if (!Running()) return;
    Object().SetActive(false);
    Object().Destroy();
    Closed();
}

} // namespace Flint

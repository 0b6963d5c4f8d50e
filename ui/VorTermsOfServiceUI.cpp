/*
 * Shows the terms text from its top and passes the pressed button's answer to the callback, then
 * closes.
 */
#include "ui/VorTermsOfServiceUI.h"

#include "app/Vor.h"
#include "engine/widgets/ScrollView.h"
#include "presentation/VorAssets.h"

using namespace Flint;

namespace Vorlane {

void VorTermsOfServiceUI::Init(std::function<void(bool)> callback) {
    mCallback = std::move(callback);
    ButtonAction("Bottom/Button/OK/Button", Bind(this, &VorTermsOfServiceUI::OnButton, true));
    ButtonAction("Bottom/Button/Cancel/Button", Bind(this, &VorTermsOfServiceUI::OnButton, false));
    SetLabel(Object(), "ScrollView/Label", Vor::Assets->TermsOfUse.Text);
    Object().Find<ScrollView>("ScrollView")->ResetPosition();
}

void VorTermsOfServiceUI::OnButton(bool accept) {
    (accept ? Vor::Assets->UISound1 : Vor::Assets->UISound2).Play();
    // Taking the callout of the member first means that a second press, or one made from within
    // the callback, finds it empty.
    if (const auto callback = std::exchange(mCallback, {})) callback(accept);
    Close();
}

} // namespace Vorlane

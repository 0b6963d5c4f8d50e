#pragma once

#include "ui/framework/VorRadioUI.h"
#include "ui/framework/VorUIBase.h"

namespace Vorlane {

class VorModelViewer;

/// Shows a gun or an ability as it is and as it would be, and asks whether to pay for the step. The upgrade screen
/// opens it and calls one of the two `Show` functions at once.
class VorUpgradePopupUI : public VorUIBase {
public:
    static constexpr std::string_view LayerName = "Upgrade_Popup";

    VorUpgradePopupUI();
    ~VorUpgradePopupUI() override;

    void ShowGunUpgradePopup(const std::string& gunKey, Flint::Action onConfirm);
    void ShowAdvanceUpgradePopup(const std::string& advanceKey, Flint::Action onConfirm);

    void Init() override;

private:
    /// On the confirm button, beside the gold there is to pay it with.
    void ShowPrice(int price);
    void OnConfirmButton();
    void OnCancelButton() { OnBackButton(); }

    Flint::Action mOnConfirm;
    VorRadioUI mTypeBase;
    std::unique_ptr<VorModelViewer> mLeftViewer;
    std::unique_ptr<VorModelViewer> mRightViewer;
};

} // namespace Vorlane

/*
 * Fills a confirmation popup with the present level on one side and the level above it on the
 * other, plus the price of that step. Both Show functions store the action, switch to their page
 * and read the level from the account. The action runs only from the confirm button; cancelling
 * goes through OnBackButton and leaves it unused.
 */
#include "ui/VorUpgradePopupUI.h"

#include "app/model/VorGameDataExtention.h"
#include "foundation/KExtenstion.h"
#include "presentation/VorAssets.h"
#include "presentation/viewer/VorModelViewer.h"
#include "ui/VorUpgradeUI.h"
#include "ui/framework/VorUIUtil.h"

using namespace Flint;

namespace Vorlane {
namespace {

enum Page { WeaponPage, AbilityPage };

// The caller owns the returned viewer; the popup keeps one for each side.
std::unique_ptr<VorModelViewer> ShowGun(const Ref<SceneObject>& side, const std::string& gunKey, int level) {
    VorUpgradeUI::SetWeaponItem(gunKey, level, side->Find("Weapon_Unit"));
    auto viewer = std::make_unique<VorModelViewer>(side->Find("ModelViewer"));
    viewer->SetGun(gunKey, level, /*dir=*/0);
    return viewer;
}

} // namespace

void VorUpgradePopupUI::ShowPrice(int price) {
    VorUIUtil::SetPriceLabel(Object().Find("Button/Confirm"), "Icon_Gold/Gold_Label", price);
    SetLabel(Object(), "Anchor_Right/Gold/Label", KestLib::KExtenstion::ToCommaString(Vor::Account->TotalGold));
}

VorUpgradePopupUI::VorUpgradePopupUI() = default;
VorUpgradePopupUI::~VorUpgradePopupUI() = default;

void VorUpgradePopupUI::Init() {
    mTypeBase = {Object(), {"Upgrade_Weapon", "Upgrade_Ability"}};
    ButtonAction("Button/Confirm/Background", Bind(this, &VorUpgradePopupUI::OnConfirmButton));
    ButtonAction("Button/Cancel/Background", Bind(this, &VorUpgradePopupUI::OnCancelButton));
}

void VorUpgradePopupUI::ShowGunUpgradePopup(const std::string& gunKey, Action onConfirm) {
    mOnConfirm = std::move(onConfirm);
    const ObjectRef page = mTypeBase.Change(WeaponPage);
    const int level = Vor::Account->GetGunLevel(gunKey);
    mLeftViewer = ShowGun(page->Find("Current_Weapon"), gunKey, level);
    mRightViewer = ShowGun(page->Find("Next_Weapon"), gunKey, level + 1);
    mLeftViewer->Link(*mRightViewer);
    // A gun at level 2 is shown as 2 and 3, with the price from the row of level 3. Without such a
    // row the price stays unset, but the upgrade screen opens the popup only when there is one.
    if (const auto next = VorGameDataExtention::GetGunData(Vor::GameData->GunData, gunKey, level + 1))
        ShowPrice(next->price);
}

void VorUpgradePopupUI::ShowAdvanceUpgradePopup(const std::string& advanceKey, Action onConfirm) {
    mOnConfirm = std::move(onConfirm);
    const ObjectRef page = mTypeBase.Change(AbilityPage);
    const int level = Vor::Account->GetPlayerAdvanceLevel(advanceKey);
    VorUpgradeUI::SetAbilityItem(advanceKey, level, page->Find("Ability_Current"));
    VorUpgradeUI::SetAbilityItem(advanceKey, level + 1, page->Find("Ability_Next"));
    const auto next = VorGameDataExtention::GetAdvanceData(Vor::GameData->PlayerAdvanceData, advanceKey, level + 1);
    if (next) ShowPrice(next->price);
}

void VorUpgradePopupUI::OnConfirmButton() {
    Vor::Assets->UISound1.Play();
    Close();
    // Moved out before the call, so a second press of the button cannot run the purchase again.
    if (mOnConfirm) std::exchange(mOnConfirm, {})();
}

} // namespace Vorlane

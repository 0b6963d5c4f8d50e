#pragma once

#include "app/model/VorAccount.h"
#include "ui/framework/VorRadioUI.h"
#include "ui/framework/VorScrollView.h"
#include "ui/framework/VorUIBase.h"

namespace Vorlane {

struct S_BuyAdvance;
struct S_BuyGun;
class VorModelViewer;

/// The screen on which gold buys guns, abilities and their levels, with a panel of the stats that result. The lobby,
/// the stage pickers and the result screen open it. Other screens borrow the way it fills a gun's item.
class VorUpgradeUI : public VorUIBase {
public:
    enum class Tab { Weapon, Ability };

    static constexpr std::string_view LayerName = "Upgrade";

    VorUpgradeUI();
    ~VorUpgradeUI() override;

    /// Fills an item made from "Widgetry/Upgrade/Gun". Level 0, a gun that is not owned, shows what level 1 gives.
    static void SetWeaponItem(std::string_view gunKey, int level, const ObjectRef& item);
    static void SetAbilityItem(std::string_view advanceKey, int level, const ObjectRef& item);
    static void SetProgress(const ObjectRef& item, int level, int maxLevel);
    /// Whether the gun comes from the shop.
    static bool IsInAppPurchableGun(const VorGameData::GunDataT& row);
    /// Opens the shop on its page about gold.
    static void OnGoldClick();
    /// The next upgrade screen walks the player through a purchase.
    static void SetNeedGuide() { mNeedGuide = true; }

    /// False for a gun that is not owned.
    bool EquipGun(const std::string& gunKey);

    void Init() override;
    void Close(bool immediate = false) override;
    void LocalizeDynamic() override { RefreshTab(); }
    void OnBackButton() override;
    void OnAccountUpdated(const VorAccount* prevAccount) override;

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    using GunRow = Row<VorGameData::GunDataT>;
    using Items = KestLib::KOrderedMap<std::string, ObjectRef>;

    void BindButtons();
    void RefreshTab();
    void RefreshAccountInfo();
    void OnTabButton(Tab tab);
    void OnShopButton();

    void RefreshWeaponScroll(bool selectionOnly);
    void SetWeaponSelectionState(const std::string& gunKey, const ObjectRef& item);
    void SetButtonsForSelectedGun();
    void OnSelectWeaponButton(const std::string& gunKey);
    void OnChangeGunButton();
    void OnUpgradeGunButton();
    void OnBuyGunButton(bool playUISound);
    static void OnBuyGunSuccess(const Flint::Ref<VorUpgradeUI>& screen, const GunRow& bought, S_BuyGun& reply);
    static void OnBuyGunError(int error);

    void RefreshAbilityScroll(bool selectionOnly);
    void SetButtonsForSelectedAbility();
    void OnChangePlayerButton(int dir, const std::string& nextShapeId);
    void OnSelectAdvanceButton(const std::string& advanceKey);
    void OnUpgradeAdvanceButton();
    void SendBuyAdvance();
    static void OnBuyAdvanceSuccess(S_BuyAdvance& reply);
    static void OnBuyAdvanceError(int error);

    static inline bool mNeedGuide = false;

    std::unique_ptr<VorModelViewer> mModelViewer;
    /// What the stat panel shows. Its hero need not be owned.
    EquipmentData mEquipment;

    Tab mTab = Tab::Ability;
    VorUIItemList mTabLabel;
    VorRadioUI mTabSeparator;
    VorRadioUI mScrollRadio;
    VorRadioUI mButtonRadio;

    std::optional<VorScrollView> mWeaponScroll;
    Items mWeaponItem;
    std::string mSelectedGunKey;
    VorUIItemList mWeaponButtons;

    std::optional<VorScrollView> mAbilityScroll;
    Items mAbilityItem;
    /// Empty while the guide waits for a choice.
    std::string mSelectedAdvanceKey;
    VorUIItemList mAbilityButtons;
    bool mAbilityCharInven = false;
    bool mRushGuideOnClose = false;
};

} // namespace Vorlane

#pragma once

#include "app/model/VorGameData.h"
#include "ui/framework/VorRadioUI.h"
#include "ui/framework/VorScrollView.h"
#include "ui/framework/VorUIBase.h"

namespace Vorlane {

struct S_Purchase;
class VorModelViewer;

/// The shop: heroes, gear and packages for gold, and gold for a video. Other screens say beforehand which item it
/// should open on. It keeps nothing of the datasheet beyond one visit, so a new datasheet needs no notice.
class VorShopUI : public VorUIBase {
public:
    using ShopItem = VorGameData::ShopItemT;

    enum class Tab { Package, PC, GunEtc, Gold, Count };
    enum class ItemPurchasable { Ready, AlreadyPurchased, ExclusiveItemPurchased, NeedPrerequisiteItem };

    static constexpr std::string_view LayerName = "Shop";
    static constexpr std::string_view EmptyPriceString = "-";
    static constexpr std::string_view BuySound = "UI/Sound_UI_Button_Buy";

    VorShopUI();
    ~VorShopUI() override;

    /// As a button does: with the click.
    static void Open();
    /// The item that sells a shape or a gun; nothing when none does.
    static void SetPreferredItemByAsset(std::string_view assetId);
    static void SetPreferredItemById(std::string productId) { mLastSelectedId = std::move(productId); }
    /// What this build lists, in the table's order.
    static std::vector<std::string> GetProductIds();
    static Tab GetItemTab(const ShopItem& item);

    const std::string& SelectedProductId() const { return mSelectedId; }
    ItemPurchasable GetItemPurchasableStatus(const std::string& productId);

    void Init() override;
    void Close(bool immediate = false) override;
    void LocalizeDynamic() override;
    void OnAccountUpdated(const VorAccount* prevAccount) override;

protected:
    void OnStart() override;
    void OnEnable() override { StartRoutine(WatchAdsCoolTime()); }

private:
    void InitTabs();
    void OnTabButton(Tab tab);
    void UpdateTab();

    void RefreshScroll(bool selectionOnly, bool regenerateList);
    void RegenerateList();
    static void SetShopItem(const std::string& productId, const ObjectRef& row);
    void SetSelectionState(const std::string& productId, const ObjectRef& row);
    void OnSelectButton(const std::string& productId);

    void ShowSelectedItem(const std::string& productId);
    void ShowItemDetails(const std::string& productId);
    /// An empty shape or gun means the lobby's.
    void ShowItemAsset(const std::string& productId, const std::string& shapeId = {}, const std::string& gunKey = {});
    void ShowPackageItemAsset(const ShopItem& package);
    static RowList<ShopItem> GetContainedItems(const ShopItem& package);
    /// The special trait of a gun on sale; empty when there is none.
    static std::string GetGunLabel4String(const std::string& productId);

    /// True for a skin whose hero is not owned; the shop then prefers that hero.
    bool CheckPrerequisiteItem(const ShopItem& item, bool silent);
    void OnBuyGoldButton(const std::string& productId);
    static void OnPurchaseGoldSuccess(const Row<ShopItem>& item, S_Purchase& reply);
    static void OnPurchaseGoldError(int error);
    static void ApplyPurchasedItem(const ShopItem& item);

    void InitAdsButton();
    int AdsRemainTime() const;
    void SetAdsItemCoolTime();
    Flint::Routine WatchAdsCoolTime();
    void OnShowAdsButton();
    void ShowAds(const std::string& productId);
    static void OnAdsShown(const std::string& productId, bool watched);
    static void OnPurchaseSuccess(S_Purchase& reply);
    static void OnPurchaseError(int error);

    static inline std::string mLastSelectedId;
    /// The video's reward that is being claimed; the claim outlives the screen.
    static inline std::string mPurchasingProductId;

    std::optional<VorScrollView> mScroll;
    KestLib::KOrderedMap<std::string, ObjectRef> mItem;
    std::string mSelectedId;
    std::unique_ptr<VorModelViewer> mModelViewer;
    bool mForceRefreshModel = false;

    Tab mActiveTab = Tab::Package;
    std::array<VorRadioUI, size_t(Tab::Count)> mTabButtons;
    VorRadioUI mTabLines;

    Row<ShopItem> mAdsData;
    ObjectRef mAdsItemObj;
    int mAdsCoolTime = 0;
};

} // namespace Vorlane

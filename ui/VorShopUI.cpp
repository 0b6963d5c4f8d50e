/*
 * Fills the shop window: the products of the active tab, a detail panel and model for the selected
 * one, and an offer that pays gold for watching an ad. RefreshScroll is the centre of it, run on
 * start, tab change, selection and account update; it draws the rows and, through the selected
 * row, the panel and the model. mSelectedId names the product on show, and mLastSelectedId the one
 * a new window starts with. Purchases for gold and for ads both finish in static callbacks that
 * update the account from the reply.
 */
#include "ui/VorShopUI.h"

#include "app/StatHelper.h"
#include "app/VorString.h"
#include "app/dev/VorDebug.h"
#include "app/model/VorAccountEvents.h"
#include "app/model/VorGameDataExtention.h"
#include "app/net/VorNetworkHandler.h"
#include "app/platform/VorAdvertisement.h"
#include "app/storage/VorLocalData.h"
#include "engine/core/Text.h"
#include "foundation/KDateTime.h"
#include "foundation/KExtenstion.h"
#include "foundation/KOptional.h"
#include "presentation/VorAssets.h"
#include "presentation/viewer/VorModelViewer.h"
#include "stage/player/VorPlayer.h"
#include "ui/VorMainUI.h"
#include "ui/VorUpgradeUI.h"
#include "ui/framework/BlockingRequest.h"
#include "ui/framework/VorClickable.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorPopupUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using ShopItem = VorShopUI::ShopItem;
using namespace VorGameDataExtention;

// Indexed by the value of Tab, so the order must follow that enum.
constexpr std::string_view TabNames[] = {"Package", "Character", "Special", "Gold"};
constexpr int SlideLeft = -1;
constexpr float MusicFadeSec = 1;

// Expects an id that is in the table. Where an id may be empty or unknown, as in OnStart, use Get
// and test the result.
const Row<ShopItem>& ItemOf(const std::string& productId) {
    return Vor::GameData->ShopData.at(productId);
}

/// The first item in the table that `matches`, or null.
template <class Predicate>
Row<ShopItem> FindItem(Predicate matches) {
    for (const auto& [productId, item] : Vor::GameData->ShopData)
        if (matches(*item)) return item;
    return nullptr;
}

// The market is matched as a prefix without regard to case: an item marked "alpha" is listed in a
// build for "AlphaStore", and a blank market fits every build. Ads items are left out because
// InitAdsButton gives them a place of their own.
bool IsListed(const ShopItem& item) {
    const bool inThisMarket = Text::Lower(BuildSettings::MarketName).starts_with(Text::Lower(item.market));
    return !item.hide && item.type != ShopItemType::Ads && inThisMarket &&
           item.minClientVersion <= PacketConst::ClientVersion;
}

// A consumable never counts as owned through its purchase. For items with a gold price, having the
// hero or gun is enough, however it was obtained; without such a price the purchase itself
// decides.
bool IsOwned(const ShopItem& item) {
    const VorAccount& account = *Vor::Account;
    if (account.AlreadyPurchased(item.productId) && !item.consumable) return true;
    if (item.goldPrice <= 0) return false;
    return (item.type == ShopItemType::PC && account.HaveShape(*Vor::GameData, item.data)) ||
           (item.type == ShopItemType::Gun && account.HaveGun(item.data));
}

// The ids are not trimmed, so the list must have no spaces around its commas.
bool IsRuledOut(const ShopItem& item) {
    return std::ranges::any_of(Text::Split(item.exclusiveIds, ','),
                               [](std::string_view other) { return Vor::Account->AlreadyPurchased(other); });
}

// A missing base hero still counts as available, because a tap on the buy button then tells the
// player which hero is needed.
bool IsAvailable(VorShopUI::ItemPurchasable status) {
    return status == VorShopUI::ItemPurchasable::Ready || status == VorShopUI::ItemPurchasable::NeedPrerequisiteItem;
}

Row<VorGameData::GunDataT> PreviewGun(const std::string& gunKey) {
    const GunTable& guns = Vor::GameData->GunData;
    // The level is raised to at least 1 so that a gun the player does not have can be previewed.
    // If no row is found, the default gun stands in.
    const auto gun = GetGunData(guns, gunKey, std::max(Vor::Account->GetGunLevel(gunKey), 1));
    return gun ? gun : GetGunData(guns, VorGameData::DefaultGunKey, 1);
}

} // namespace

VorShopUI::VorShopUI() = default;
// Defined here, where VorModelViewer is a complete type, which destroying the pointer to it
// requires.
VorShopUI::~VorShopUI() = default;

void VorShopUI::Open() {
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorShopUI>(LayerName);
}

// OnStart takes its selection from mLastSelectedId, so calling this before the window opens
// chooses the product shown. If no item sells the asset, the earlier choice stays.
void VorShopUI::SetPreferredItemByAsset(std::string_view assetId) {
    if (const Row<ShopItem> seller = FindItem([&](const ShopItem& item) { return item.data == assetId; }))
        mLastSelectedId = seller->productId;
}

std::vector<std::string> VorShopUI::GetProductIds() {
    std::vector<std::string> productIds;
    for (const auto& [productId, item] : Vor::GameData->ShopData)
        if (IsListed(*item)) productIds.push_back(productId);
    return productIds;
}

VorShopUI::Tab VorShopUI::GetItemTab(const ShopItem& item) {
    switch (item.type) {
    case ShopItemType::Package: return Tab::Package;
    case ShopItemType::PC: return Tab::PC;
    case ShopItemType::Gold: return Tab::Gold;
    // Guns, mufflers and any type without a tab of its own end up here.
    default: return Tab::GunEtc;
    }
}

void VorShopUI::Init() {
    VorUIUtil::AdjustAnchorsToSafeArea(Object());
}

void VorShopUI::OnStart() {
    constexpr float GunHeight = 100;
    mSelectedId = mLastSelectedId;
    ButtonAction("Anchor_Left/Navigation/Back", Bind(this, &VorShopUI::OnBackButton));
    mScroll.emplace(Object(), "Anchor_Left/ScrollView");
    mModelViewer = std::make_unique<VorModelViewer>(Object().Find("ModelViewer"));
    mModelViewer->GunHeight = GunHeight;
    InitAdsButton();

    // The selection decides the opening tab, so this must come before the tabs and the list are
    // drawn. An empty or unknown id leaves mActiveTab as it is. The viewer must also exist by
    // then, as drawing the selected row asks it for a model.
    if (const Row<ShopItem> preferred = Vor::GameData->ShopData.Get(mSelectedId)) mActiveTab = GetItemTab(*preferred);
    InitTabs();
    UpdateTab();
    RefreshScroll(/*selectionOnly=*/false, /*regenerateList=*/true);
    VorUserGuide::OnShopUI();
}

void VorShopUI::Close(bool immediate) {
    // The member is emptied before Clear runs, so an account update arriving from now on finds no
    // viewer and returns early.
    if (mModelViewer) std::exchange(mModelViewer, nullptr)->Clear();
    // Nothing may ask for a model during the fade.
    EnableColliders(false);
    VorUIBase::Close(immediate);
}

void VorShopUI::LocalizeDynamic() {
    OnAccountUpdated(nullptr);
}

void VorShopUI::OnAccountUpdated(const VorAccount* /*prevAccount*/) {
    if (!mModelViewer) return;
    // The list is not regenerated, so rows keep their places when a purchase changes their status;
    // the new order comes with the next tab change.
    RefreshScroll(/*selectionOnly=*/false, /*regenerateList=*/false);
    mModelViewer->SetAccountName(Vor::Account->UserInfo.Name);
    SetAdsItemCoolTime();
}

void VorShopUI::InitTabs() {
    const ObjectRef tabs = Object().Find("Anchor_Left/Tab");
    mTabLines = {tabs, {"SeperateLine_1", "SeperateLine_2", "SeperateLine_3", "SeperateLine_4"}};
    for (int tab = 0; tab < int(Tab::Count); ++tab) {
        mTabButtons[tab] = {tabs->Find(TabNames[tab]), {"Icon", "Icon_Disable"}};
        ButtonAction(tabs, TabNames[tab], Bind(this, &VorShopUI::OnTabButton, Tab(tab)));
    }
}

void VorShopUI::OnTabButton(Tab tab) {
    Vor::Assets->UISound1.Play();
    mActiveTab = tab;
    UpdateTab();
    RefreshScroll(/*selectionOnly=*/false, /*regenerateList=*/true);
}

void VorShopUI::UpdateTab() {
    mTabLines.Change(int(mActiveTab));
    for (int tab = 0; tab < int(Tab::Count); ++tab)
        mTabButtons[tab].Change(Tab(tab) == mActiveTab ? 0 : 1);
}

// With selectionOnly the texts and icons of the rows are left alone and just the selection marks,
// the panel and the model are renewed. regenerateList must come first, since it replaces the rows
// in mItem that the loop walks.
void VorShopUI::RefreshScroll(bool selectionOnly, bool regenerateList) {
    if (regenerateList) RegenerateList();
    SetLabel(Object(), "Anchor_Right/Gold/Label", KExtenstion::ToCommaString(Vor::Account->TotalGold));
    for (const auto& [productId, row] : mItem) {
        if (!selectionOnly) SetShopItem(productId, row);
        SetSelectionState(productId, row);
    }
    // The panel keeps an item of another tab, whose button must still follow the account.
    if (!mItem.contains(mSelectedId) && std::ranges::count(GetProductIds(), mSelectedId) > 0)
        ShowItemDetails(mSelectedId);
}

// Keeps the products of the active tab and moves those that can be bought to the front, with table
// order kept inside both groups. If a is owned, c is ruled out and b and d are free, then a, b, c,
// d becomes b, d, a, c.
void VorShopUI::RegenerateList() {
    std::vector<std::string> productIds = GetProductIds();
    std::erase_if(productIds, [this](const std::string& id) { return GetItemTab(*ItemOf(id)) != mActiveTab; });
    std::ranges::stable_partition(productIds,
                                  [this](const std::string& id) { return IsAvailable(GetItemPurchasableStatus(id)); });
    // The old rows go out of the map before the scroll view drops them, and the callback of Add
    // then enters the new ones.
    mItem.clear();
    VorScrollView& scroll = Unwrap(mScroll);
    scroll.Clear(/*reposition=*/false);
    scroll.Add(productIds, [this](int, const std::string& productId, const ObjectRef& row) {
        row->SetName(productId);
        VorClickable::SetAction(row, "Background", Bind(this, &VorShopUI::OnSelectButton, productId));
        mItem[productId] = row;
    });
    // The first product is chosen only when nothing is selected yet, so changing tabs keeps the
    // current selection and its panel.
    if (mSelectedId.empty() && !productIds.empty()) mSelectedId = productIds.front();
}

void VorShopUI::SetShopItem(const std::string& productId, const ObjectRef& row) {
    const ObjectRef product = row->Find("Product");
    SetLabel(product, "Title_Label", Vor::String->ShopItem(productId, "Title"));
    SetLabel(product, "SubTitle_Label", Vor::String->ShopItem(productId, "SubTitle"));
    if (const std::string& note = ItemOf(productId)->note; !note.empty()) {
        product->Find("Icon/Extra_Num")->SetActive(true);
        SetLabel(product, "Icon/Extra_Num/Bonus_Label", note);
    }
    if (!SetSprite(product, "Icon", "Icon_Shop_" + productId)) SetSprite(product, "Icon", "Icon_Shop");
    SetLabel(product, "Price/Label", std::string(EmptyPriceString));
}

void VorShopUI::SetSelectionState(const std::string& productId, const ObjectRef& row) {
    row->Find("Select")->SetActive(productId == mSelectedId);
    // Every row updates its mark, but just the selected one goes on to fill the panel, show the
    // model and scroll into view.
    if (productId != mSelectedId) return;
    ShowSelectedItem(productId);
    Unwrap(mScroll).EnsureVisible(row);
}

void VorShopUI::OnSelectButton(const std::string& productId) {
    if (productId == mSelectedId) return;
    mLastSelectedId = mSelectedId = productId;
    Vor::Assets->UISound1.Play();
    // Makes the viewer rebuild the hero for a new choice. ShowItemAsset clears the flag again, so
    // later refreshes from account updates do not force a rebuild.
    mForceRefreshModel = true;
    RefreshScroll(/*selectionOnly=*/true, /*regenerateList=*/false);
}

// The order of the tests ranks the answers: ownership comes before a missing base hero, and that
// before exclusion.
VorShopUI::ItemPurchasable VorShopUI::GetItemPurchasableStatus(const std::string& productId) {
    const ShopItem& item = *ItemOf(productId);
    if (IsOwned(item)) return ItemPurchasable::AlreadyPurchased;
    if (CheckPrerequisiteItem(item, /*silent=*/true)) return ItemPurchasable::NeedPrerequisiteItem;
    return IsRuledOut(item) ? ItemPurchasable::ExclusiveItemPurchased : ItemPurchasable::Ready;
}

// Returns true when something is missing, not when all is well. It concerns heroes whose shape
// names a base shape that the account does not have. With silent off, a message names the base
// hero and its action selects the product that sells it, which SetPreferredItemByAsset has just
// put into mLastSelectedId.
bool VorShopUI::CheckPrerequisiteItem(const ShopItem& item, bool silent) {
    if (item.type != ShopItemType::PC) return false;
    const std::string hero = GetShapeData(*Vor::GameData, item.data)->baseShape.value_or("");
    if (hero.empty() || Vor::Account->HaveShape(*Vor::GameData, hero)) return false;

    SetPreferredItemByAsset(hero);
    if (silent) return true;
    const std::string text = Vor::String->Get("Shop_NeedPrerequisite_Text", "itemName", Vor::String->ShapeName(hero));
    if (!text.empty()) VorPopupUI::MsgBox(text, Bind(this, &VorShopUI::OnSelectButton, mLastSelectedId));
    return true;
}

void VorShopUI::ShowSelectedItem(const std::string& productId) {
    ShowItemDetails(productId);
    ShowItemAsset(productId);
}

void VorShopUI::ShowItemDetails(const std::string& productId) {
    constexpr std::pair<std::string_view, std::string_view> Texts[] = {
        {"Item_Title/Title_Label", "Title"},       {"Item_Title/SubTitle_Label", "SubTitle"},
        {"Ability/AbilityTitle_Label", "Ability"}, {"Description_Label", "DescTitle"},
        {"Description_Label/Label", "Desc"},
    };
    constexpr Color TooDear = Color::FromHex(0xFF0000);
    constexpr Color Affordable = Color::FromHex(0xC48106);

    const ObjectRef info = Object().Find("Anchor_Right/Item_Info");
    for (const auto& [path, property] : Texts)
        SetLabel(info, path, Vor::String->ShopItem(productId, property));

    const int price = ItemOf(productId)->goldPrice;
    // With 1500 gold and a price of 2000 the price is drawn in TooDear and the button is not
    // offered. A price of 0 hides the button altogether.
    const bool canPay = Vor::Account->TotalGold >= price;
    info->Find("Buttons/Gold")->SetActive(price > 0);
    VorUIUtil::SetOffered(info, "Buttons/Gold",
                          IsAvailable(GetItemPurchasableStatus(productId)) && price > 0 && canPay);
    SetLabel(info, "Buttons/Gold/Price/Label", KExtenstion::ToCommaString(price), canPay ? Affordable : TooDear);
    // Bound anew each time, because the same button serves whichever product the panel shows.
    ButtonAction(info, "Buttons/Gold", Bind(this, &VorShopUI::OnBuyGoldButton, productId));

    const std::string trait = GetGunLabel4String(productId);
    SetLabel(info, "Ability/Ability_Label4", trait);
    info->Find("Ability/Ability_Label4")->SetActive(!trait.empty());
}

std::string VorShopUI::GetGunLabel4String(const std::string& productId) {
    const ShopItem& item = *ItemOf(productId);
    const auto gun = item.type == ShopItemType::Gun ? GetGunData(Vor::GameData->GunData, item.data, 1) : nullptr;
    if (!gun) return {};
    // The first line that starts with the trait mark is used, and substr(1) drops the mark, which
    // relies on it being a single character.
    for (const std::string& line : StatHelper::GetStatList(*gun))
        if (line.starts_with(StatHelper::TraitMark)) return line.substr(1);
    return {};
}

// shapeId and gunKey let a package dress the model with its own hero and gun; when they are empty,
// the ones recently used take their place. A muffler needs a hero to wear it, so it is shown on
// one.
void VorShopUI::ShowItemAsset(const std::string& productId, const std::string& shapeId, const std::string& gunKey) {
    const ShopItem& item = *ItemOf(productId);
    const auto showHero = [&](const std::string& shape) {
        const auto gun = PreviewGun(gunKey.empty() ? Vor::LocalData->RecentGunKey : gunKey);
        return mModelViewer->SetPlayer(GetShapeData(*Vor::GameData, shape)->id, SlideLeft, gun, mForceRefreshModel);
    };
    switch (item.type) {
    case ShopItemType::PC: showHero(item.data); break;
    case ShopItemType::Muffler:
        showHero(shapeId.empty() ? Vor::LocalData->RecentShapeId : shapeId)->EnableMuffler(true);
        break;
    case ShopItemType::Gun: mModelViewer->SetGun(item.data, 1, SlideLeft); break;
    case ShopItemType::Gold: mModelViewer->SetEtcAsset("ETC/" + item.data, SlideLeft); break;
    case ShopItemType::Package: ShowPackageItemAsset(item); break;
    default: break;
    }
    mForceRefreshModel = false;
}

// The data of a package is a list of product ids, which are trimmed here: "gun_a, hero_b" gives
// two items. Each id must be in the shop table.
RowList<ShopItem> VorShopUI::GetContainedItems(const ShopItem& package) {
    RowList<ShopItem> contents;
    if (package.data.empty()) return contents;
    for (const std::string_view productId : Text::Split(package.data, ','))
        contents.push_back(ItemOf(std::string(Text::Trim(productId))));
    return contents;
}

// One item stands for the whole package: a muffler if there is one, else a hero, else the first
// item. A package of gun G, hero H and muffler M is therefore shown as H wearing M and holding G,
// while gold and a gun show whichever is listed first.
void VorShopUI::ShowPackageItemAsset(const ShopItem& package) {
    const RowList<ShopItem> contents = GetContainedItems(package);
    if (contents.empty()) return;
    const auto first = [&](ShopItemType type) {
        return FindRow(contents, [type](const ShopItem& item) { return item.type == type; });
    };
    const Row<ShopItem> gun = first(ShopItemType::Gun);
    const Row<ShopItem> hero = first(ShopItemType::PC);
    Row<ShopItem> shown = first(ShopItemType::Muffler);
    if (!shown) shown = hero ? hero : contents.front();
    ShowItemAsset(shown->productId, hero ? hero->data : "", gun ? gun->data : "");
}

void VorShopUI::OnBuyGoldButton(const std::string& productId) {
    const Row<ShopItem> item = ItemOf(productId);
    if (item->goldPrice <= 0) return;
    // A shortage of gold is caught before anything is sent, yet reported through the same handler
    // as an error from the server, so both look alike to the player.
    if (Vor::Account->TotalGold < item->goldPrice) return OnPurchaseGoldError(int(E_Purchase::NotEnoughGold));
    if (CheckPrerequisiteItem(*item, /*silent=*/false)) return;

    VorAudioAsset::Play(BuySound);
    SendBlocking<S_Purchase>("PurchaseGold", C_PurchaseGold{productId}, std::bind_front(OnPurchaseGoldSuccess, item),
                             OnPurchaseGoldError);
}

void VorShopUI::OnPurchaseGoldSuccess(const Row<ShopItem>& item, S_Purchase& reply) {
    VorDebug::Log("PurchaseGold Succeeded : {0}", item->productId);
    // The account is updated first, so the reward popup and the equipping below already work with
    // the purchase in it.
    VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
    VorPopupUI::Show(PopupType::Reward)->SetReward(RewardType::Shop, item->productId);
    ApplyPurchasedItem(*item);
    Vor::Assets->StageStart.Play();
}

void VorShopUI::OnPurchaseGoldError(int error) {
    Vor::Assets->BuzzSound.Play();
    VorNetworkHandler::HandleError(error);
}

// Puts the purchase to use at once. A package applies its contents in turn, so with two heroes
// inside, the later one ends up as the player's shape. Types without a branch, such as gold, need
// nothing more here.
void VorShopUI::ApplyPurchasedItem(const ShopItem& item) {
    if (item.type == ShopItemType::Package) {
        for (const Row<ShopItem>& content : GetContainedItems(item))
            ApplyPurchasedItem(*content);
    } else if (item.type == ShopItemType::PC) {
        Vor::MainUI->ChangePlayerShape(item.data);
    } else if (item.type == ShopItemType::Gun) {
        // While the upgrade screen is open the gun is equipped through it; otherwise the main
        // screen changes it directly.
        if (const Ref<VorUpgradeUI> upgrade = Vor::UIManager->GetLayer<VorUpgradeUI>())
            upgrade->EquipGun(item.data);
        else
            Vor::MainUI->ChangePlayerGun(item.data);
    }
}

void VorShopUI::InitAdsButton() {
    const ObjectRef offer = Object().Find("Anchor_Left/Shop_Ads/Ads");
    mAdsData = FindItem([](const ShopItem& item) { return item.type == ShopItemType::Ads; });
    // Without an ads item mAdsItemObj stays null, which SetAdsItemCoolTime tests, and no tap
    // action is bound.
    if (!mAdsData) return offer->SetActive(false);

    SetLabel(offer, "Icon/Reward/Label", KExtenstion::ToCommaString(mAdsData->bonusGold));
    // For an ads item the data field holds the waiting time as a number, and std::stoi throws if
    // it does not begin with one. It must be read before SetAdsItemCoolTime computes with it.
    mAdsCoolTime = std::stoi(mAdsData->data);
    mAdsItemObj = offer;
    SetAdsItemCoolTime();
    VorClickable::SetAction(Object(), "Anchor_Left/Shop_Ads/Background", Bind(this, &VorShopUI::OnShowAdsButton));
}

// Positive while the player has to wait. An ad shown at 1000 with a waiting time of 600 leaves 400
// at time 1200, and -100 at 1700.
int VorShopUI::AdsRemainTime() const {
    return Vor::Account->AdShownTime + mAdsCoolTime - KDateTime::Now();
}

void VorShopUI::SetAdsItemCoolTime() {
    if (!mAdsItemObj) return;
    const int remaining = AdsRemainTime();
    mAdsItemObj->Find("CoolTime")->SetActive(remaining > 0);
    if (remaining > 0) SetLabel(mAdsItemObj, "CoolTime/Time_Label", KDateTime::TimeStr(remaining));
}

Routine VorShopUI::WatchAdsCoolTime() {
    // The loop has no end of its own; it runs for as long as the routine is being resumed and
    // refreshes the countdown once a second.
    for (;;) {
        SetAdsItemCoolTime();
        co_await Seconds(1);
    }
}

void VorShopUI::OnShowAdsButton() {
    Vor::Assets->UISound1.Play();
    ShowAds(mAdsData->productId);
}

void VorShopUI::ShowAds(const std::string& productId) {
    // mPurchasingProductId is filled while the reward for an earlier ad is being requested, so no
    // further ad starts until that is answered. The remaining time must also have dropped below
    // zero.
    if (!mPurchasingProductId.empty() || AdsRemainTime() >= 0) return;
    Vor::MainUI->LobbyBgm().Fade(MusicFadeSec, 0);
    VorAdvertisement::StartAds(AdvertiseZone::shop_ads, std::bind_front(OnAdsShown, productId));
}

void VorShopUI::OnAdsShown(const std::string& productId, bool watched) {
    // The music faded out in ShowAds comes back whether or not the ad was watched to the end.
    Vor::MainUI->LobbyBgm().Fade(MusicFadeSec, 1);
    if (watched) {
        // Set before the request goes out. Both reply handlers empty it again with std::exchange,
        // which also hands them the id for the log.
        mPurchasingProductId = productId;
        SendBlocking<S_Purchase>("Purchase", C_Purchase{productId}, OnPurchaseSuccess, OnPurchaseError);
    } else if (const std::string text = Vor::String->Get("System_AdsNotAvailable"); !text.empty()) {
        VorPopupUI::MsgBox(text);
    }
}

void VorShopUI::OnPurchaseSuccess(S_Purchase& reply) {
    VorDebug::Log("Purchase Succeeded : {0}", std::exchange(mPurchasingProductId, {}));
    VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
    // The popup shows the gold from the reply, not the amount in the item table that the offer's
    // label uses.
    VorPopupUI::Show(PopupType::Reward)->SetReward(RewardType::Gold, std::to_string(reply.BonusGold));
    VorAudioAsset::Play(BuySound);
}

void VorShopUI::OnPurchaseError(int error) {
    VorDebug::Log("Purchase Error : {0}", std::exchange(mPurchasingProductId, {}));
    VorNetworkHandler::HandleError(error);
}

} // namespace Vorlane

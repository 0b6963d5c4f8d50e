/*
 * Runs the screen where guns and abilities are selected, bought and upgraded, and where the gun
 * and hero in use are changed. The gun and shape on show are kept in mEquipment, apart from the
 * selected keys. OnStart builds the widgets and ends in OnAccountUpdated, so the first drawing and
 * later account changes share the path through RefreshTab to the list of the active tab, which in
 * turn sets the buttons and the model. A purchase checks the gold, sends a blocking request and
 * merges the account from the reply.
 */
#include "ui/VorUpgradeUI.h"

#include "app/model/VorAccountEvents.h"
#include "app/model/VorGameDataExtention.h"
#include "app/storage/VorLocalData.h"
#include "foundation/KExtenstion.h"
#include "foundation/KOptional.h"
#include "presentation/VorAssets.h"
#include "presentation/viewer/VorModelViewer.h"
#include "ui/VorMainUI.h"
#include "ui/VorShopUI.h"
#include "ui/VorUpgradePopupUI.h"
#include "ui/framework/BlockingRequest.h"
#include "ui/framework/VorClickable.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorRankingModeUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using namespace VorGameDataExtention;

// The values of this enum and the next are indexes into the child names given to mWeaponButtons
// and mAbilityButtons in OnStart, so both orders must change together.
enum WeaponButton { BuyGun, ChangeGun, UpgradeGun, MaxGun, ShopForGun };
enum AbilityButton { UpgradeAbility, MaxAbility, ShopForHero };

constexpr std::string_view PriceLabel = "Icon_Gold/Gold_Label";
constexpr std::string_view UpgradeSound = "UI/Sound_UI_Button_Upgrade";

/// Null at the top level.
Row<VorGameData::GunDataT> NextGunLevel(std::string_view gunKey) {
    return GetGunData(Vor::GameData->GunData, gunKey, Vor::Account->GetGunLevel(gunKey) + 1);
}

// An ability not yet bought has level 0, so this gives the row of level 1 and one lookup serves
// both the first purchase and later steps. Null at the top level.
Row<VorGameData::PlayerAdvanceDataT> NextAdvanceLevel(std::string_view key) {
    return GetAdvanceData(Vor::GameData->PlayerAdvanceData, key, Vor::Account->GetPlayerAdvanceLevel(key) + 1);
}

bool CanPay(int price) {
    return Vor::Account->TotalGold >= price;
}

/// The key of every listed row, once, in the table's order.
template <class Table, class Predicate>
std::vector<std::string> KeysOf(const Table& table, Predicate isListed) {
    std::vector<std::string> keys;
    for (const auto& [id, row] : table) {
        std::string key = Extractkey(*row);
        // The tables hold a row for each level, so a key comes up repeatedly: rows for a1, b1, a2
        // give a, b. The predicate is asked row by row, and one accepted row is enough to list the
        // key.
        if (isListed(key, *row) && std::ranges::count(keys, key) == 0) keys.push_back(std::move(key));
    }
    return keys;
}

Ref<VorUpgradePopupUI> OpenConfirmation() {
    Vor::Assets->UISound1.Play();
    return Vor::UIManager->AddLayer<VorUpgradePopupUI>(VorUpgradePopupUI::LayerName);
}

} // namespace

VorUpgradeUI::VorUpgradeUI() = default;
VorUpgradeUI::~VorUpgradeUI() = default;

void VorUpgradeUI::Init() {
    VorUIUtil::AdjustAnchorsToSafeArea(Object());
}

void VorUpgradeUI::OnStart() {
    mEquipment = EquipmentData::FromInventory(*Vor::GameData, *Vor::Account, Vor::LocalData->RecentGunKey,
                                              Vor::LocalData->RecentShapeId);
    BindButtons();
    mWeaponScroll.emplace(Object(), "Anchor_Left/WeaponScroll");
    mAbilityScroll.emplace(Object(), "Anchor_Left/AbilityScroll");
    const ObjectRef tabs = Object().Find("Anchor_Left/Tab");
    mTabLabel = {tabs, {"Weapon", "Ability"}};
    mTabSeparator = {tabs, {"SeperateLine L", "SeperateLine R"}};
    mScrollRadio = {Object(), {"Anchor_Left/WeaponScroll", "Anchor_Left/AbilityScroll"}};
    mButtonRadio = {Object(), {"Button_Weapon", "Button_Ability"}};
    mWeaponButtons = {Object().Find("Button_Weapon"),
                      {"Buy_Button", "Change_Button", "Upgrade_Button", "Max", "Shop_Button"}};
    mAbilityButtons = {Object().Find("Button_Ability"), {"Upgrade", "Max", "Shop_Button"}};
    // While no ability is selected, as at the start of the guide, SetButtonsForSelectedAbility
    // returns at once and would not hide these.
    mAbilityButtons.SetActive(false);

    mModelViewer = std::make_unique<VorModelViewer>(Object().Find("Character_Model"),
                                                    Bind(this, &VorUpgradeUI::OnChangePlayerButton));
    mModelViewer->InitPlayerList();
    mModelViewer->EnableNameClick();

    mSelectedGunKey = Extractkey(*mEquipment.GunData);
    const AdvanceTable& advances = Vor::GameData->PlayerAdvanceData;
    // The guide starts with no ability selected, which leaves the first choice to the player.
    if (!mNeedGuide && !advances.empty()) mSelectedAdvanceKey = Extractkey(*advances.begin()->second);
    if (mNeedGuide) Vor::UserGuide->GuideUpgrade();
    // Comes last because the refresh uses the scrolls, the radios and the selected keys, and does
    // nothing until the viewer exists.
    OnAccountUpdated(nullptr);
}

void VorUpgradeUI::BindButtons() {
    ButtonAction("Anchor_Left/Navigation/Back", Bind(this, &VorUpgradeUI::OnBackButton));
    ButtonAction("Anchor_Left/Tab/Weapon/Label", Bind(this, &VorUpgradeUI::OnTabButton, Tab::Weapon));
    ButtonAction("Anchor_Left/Tab/Ability/Label", Bind(this, &VorUpgradeUI::OnTabButton, Tab::Ability));
    ButtonAction("Button_Weapon/Buy_Button/Background", Bind(this, &VorUpgradeUI::OnBuyGunButton, true));
    ButtonAction("Button_Weapon/Change_Button/Background", Bind(this, &VorUpgradeUI::OnChangeGunButton));
    ButtonAction("Button_Weapon/Upgrade_Button/Background", Bind(this, &VorUpgradeUI::OnUpgradeGunButton));
    ButtonAction("Button_Weapon/Shop_Button/Background", Bind(this, &VorUpgradeUI::OnShopButton));
    ButtonAction("Button_Ability/Upgrade/Background", Bind(this, &VorUpgradeUI::OnUpgradeAdvanceButton));
    ButtonAction("Button_Ability/Shop_Button/Background", Bind(this, &VorUpgradeUI::OnShopButton));
    VorClickable::SetAction(Object(), "Anchor_Right/Gold/Background", OnGoldClick);
}

void VorUpgradeUI::OnEnable() {
    // The viewer exists only from OnStart to Close, and this can be called outside that span.
    if (mModelViewer) mModelViewer->OnEnable();
}

void VorUpgradeUI::OnBackButton() {
    // Back is ignored for as long as the guide does not count as closed.
    if (!Vor::UserGuide->GuideClosed()) return;
    VorUIBase::OnBackButton();
}

void VorUpgradeUI::Close(bool immediate) {
    // The member is null before Clear runs, and from then on OnAccountUpdated and RefreshTab
    // return at once, so an account change during the fade draws nothing.
    if (mModelViewer) std::exchange(mModelViewer, nullptr)->Clear();
    // Nothing may ask for a model during the fade.
    EnableColliders(false);
    // Dismisses a guide that was left unfinished, and only once. If the player got as far as the
    // upgrade button, mNeedGuide is already false and mRushGuideOnClose leads on to the next hint
    // instead.
    if (std::exchange(mNeedGuide, false)) Vor::UserGuide->Dismiss();
    VorUIBase::Close(immediate);
    if (mRushGuideOnClose) Vor::UserGuide->CheckRushModeButton();
}

void VorUpgradeUI::OnAccountUpdated(const VorAccount* /*prevAccount*/) {
    if (!mModelViewer) return;
    SetLabel(Object(), "Anchor_Right/Gold/Label", KExtenstion::ToCommaString(Vor::Account->TotalGold));
    mModelViewer->SetAccountName(Vor::Account->UserInfo.Name);
    RefreshTab();
}

void VorUpgradeUI::RefreshTab() {
    if (!mModelViewer) return;
    // The tab's number picks the entry in each radio, so their lists in OnStart must keep the
    // weapon entry before the ability entry.
    for (VorRadioUI* radio : {&mScrollRadio, &mTabSeparator, &mButtonRadio})
        radio->Change(int(mTab));
    mTabLabel.ScaleTabLabel(int(mTab));
    RefreshAccountInfo();

    const bool showsHeroes = mTab == Tab::Ability;
    mModelViewer->SetArrowEnable(showsHeroes);
    mModelViewer->SetPlayerListVisible(showsHeroes);
    mModelViewer->UpdateNamePlates();
    if (showsHeroes) return RefreshAbilityScroll(/*selectionOnly=*/false);
    // OnChangePlayerButton shows the lock for a hero that is not owned, and it ignores calls
    // outside the ability tab, so the lock has to be taken off here.
    Object().Find("Character_Model/Lock")->SetActive(false);
    RefreshWeaponScroll(/*selectionOnly=*/false);
}

void VorUpgradeUI::RefreshAccountInfo() {
    VorRankingModeUI::SetAccountStat(Object().Find("Anchor_Right/Character_Info"), *Vor::Account, mEquipment);
}

void VorUpgradeUI::OnTabButton(Tab tab) {
    // The guide holds the player on the present tab.
    if (tab == mTab || mNeedGuide) return;
    Vor::Assets->UISound1.Play();
    mTab = tab;
    RefreshTab();
}

void VorUpgradeUI::OnShopButton() {
    // No item is named here, since SetButtonsForSelectedGun or OnChangePlayerButton has already
    // told the shop which one to prefer when it showed this button.
    VorShopUI::Open();
}

void VorUpgradeUI::OnGoldClick() {
    VorShopUI::SetPreferredItemById("gold_3a");
    VorShopUI::Open();
}

void VorUpgradeUI::RefreshWeaponScroll(bool selectionOnly) {
    // The rows are made on the first call and reused afterwards, so whether a gun marked
    // hideIfNotOwn is listed depends on ownership at that moment.
    if (mWeaponItem.empty()) {
        const auto isListed = [](const std::string& key, const VorGameData::GunDataT& row) {
            return !row.hideIfNotOwn || Vor::Account->HaveGun(key);
        };
        const std::vector<std::string> keys = KeysOf(Vor::GameData->GunData, isListed);
        Unwrap(mWeaponScroll).Add(keys, [this](int, const std::string& key, const ObjectRef& item) {
            item->SetName(key);
            VorClickable::SetAction(item, "Background", Bind(this, &VorUpgradeUI::OnSelectWeaponButton, key));
            mWeaponItem[key] = item;
        });
    }
    for (const auto& [key, item] : mWeaponItem) {
        // A mere change of selection leaves levels and prices as they are, so the rows need no
        // refilling.
        if (!selectionOnly) SetWeaponItem(key, Vor::Account->GetGunLevel(key), item);
        SetWeaponSelectionState(key, item);
    }
}

void VorUpgradeUI::SetWeaponSelectionState(const std::string& gunKey, const ObjectRef& item) {
    item->Find("Equip_Icon")->SetActive(gunKey == Extractkey(*mEquipment.GunData));
    item->Find("Select_Effect")->SetActive(gunKey == mSelectedGunKey);
    // Only the selected row goes further, so the buttons and the model are set once in a pass over
    // the list.
    if (gunKey != mSelectedGunKey) return;

    Unwrap(mWeaponScroll).EnsureVisible(item);
    SetButtonsForSelectedGun();
    // A gun that is not owned has level 0 and is shown as it would be at level 1.
    mModelViewer->SetGun(gunKey, std::max(Vor::Account->GetGunLevel(gunKey), 1), /*dir=*/-1);
}

void VorUpgradeUI::SetButtonsForSelectedGun() {
    constexpr float LeftOfPair = -105;
    const bool owned = Vor::Account->HaveGun(mSelectedGunKey);
    const GunRow next = NextGunLevel(mSelectedGunKey);

    mWeaponButtons.SetActive(false);
    // An in-app gun goes to the shop whether owned or not. Otherwise a next level means Upgrade
    // for an owned gun and Buy for another; with no next level, Max shows for an owned gun other
    // than the default one.
    if (next && next->isInAppPurchase) {
        mWeaponButtons.Item(ShopForGun)->SetActive(true);
        VorShopUI::SetPreferredItemByAsset(mSelectedGunKey);
    } else if (next) {
        const ObjectRef& button = mWeaponButtons.Item(owned ? UpgradeGun : BuyGun);
        button->SetActive(true);
        VorUIUtil::SetPriceLabel(button, PriceLabel, next->price);
    } else {
        mWeaponButtons.Item(MaxGun)->SetActive(owned && mSelectedGunKey != VorGameData::DefaultGunKey);
    }

    mWeaponButtons.Item(ChangeGun)->SetActive(owned);
    // Changing to the gun already equipped is not offered, though the button stays in place.
    VorUIUtil::SetOffered(mWeaponButtons.Item(ChangeGun), "Background",
                          mSelectedGunKey != Extractkey(*mEquipment.GunData));

    // Must follow the choice above, as it reads which buttons are on. With Upgrade or Max showing,
    // the other button moves to x = -105 to make room; a gun that can only be bought keeps its Buy
    // button at 0.
    const bool isPair = mWeaponButtons.Item(UpgradeGun)->ActiveSelf() || mWeaponButtons.Item(MaxGun)->ActiveSelf();
    for (const WeaponButton button : {BuyGun, ChangeGun, ShopForGun})
        mWeaponButtons.Item(button)->SetLocalPosition({isPair ? LeftOfPair : 0, 0, 0});
}

void VorUpgradeUI::OnSelectWeaponButton(const std::string& gunKey) {
    if (gunKey != mSelectedGunKey) {
        Vor::Assets->UISound1.Play();
        mSelectedGunKey = gunKey;
        RefreshWeaponScroll(/*selectionOnly=*/true);
    } else if (Vor::Account->HaveGun(gunKey) && gunKey != Vor::LocalData->RecentGunKey) {
        OnChangeGunButton();
    }
}

void VorUpgradeUI::OnChangeGunButton() {
    (EquipGun(mSelectedGunKey) ? Vor::Assets->UISound1 : Vor::Assets->BuzzSound).Play();
}

bool VorUpgradeUI::EquipGun(const std::string& gunKey) {
    // With defaultIfNotExist off, a gun that is not in the inventory gives no row, and the call
    // fails instead of equipping the default gun.
    const GunRow row = Vor::Account->GetInvenGunData(*Vor::GameData, gunKey, /*defaultIfNotExist=*/false);
    if (!row) return false;
    // Set before the refresh, which compares each row with it to place the equip icon.
    mEquipment.GunData = row;
    RefreshTab();
    Vor::MainUI->ChangePlayerGun(gunKey);
    return true;
}

void VorUpgradeUI::OnUpgradeGunButton() {
    const GunRow next = NextGunLevel(mSelectedGunKey);
    if (!next || mSelectedGunKey == VorGameData::DefaultGunKey || !Vor::Account->HaveGun(mSelectedGunKey)) return;
    // Gold is checked before the popup opens, and again in OnBuyGunButton when the player
    // confirms.
    if (!CanPay(next->price)) return Vor::Assets->BuzzSound.Play();
    OpenConfirmation()->ShowGunUpgradePopup(mSelectedGunKey, Bind(this, &VorUpgradeUI::OnBuyGunButton, false));
}

// Serves the Buy button directly and the popup's confirmation. The popup passes false because its
// own button has already made the click sound. The next level is looked up afresh, as the account
// may have changed while the popup was open.
void VorUpgradeUI::OnBuyGunButton(bool playUISound) {
    const GunRow next = NextGunLevel(mSelectedGunKey);
    if (!next || mSelectedGunKey == VorGameData::DefaultGunKey) return;
    if (!CanPay(next->price)) return OnBuyGunError(int(E_Gun::NotEnoughGold));
    if (playUISound) Vor::Assets->UISound1.Play();
    // The row is bound into the handler because, once the account is updated, NextGunLevel would
    // give the level after the one bought.
    SendBlocking<S_BuyGun>("BuyGun", C_BuyGun{next->id}, std::bind_front(OnBuyGunSuccess, Ref(this), next),
                           OnBuyGunError);
}

void VorUpgradeUI::OnBuyGunSuccess(const Ref<VorUpgradeUI>& screen, const GunRow& bought, S_BuyGun& reply) {
    // Comes before the account update, so that any redraw it sets off already marks the bought gun
    // as equipped.
    if (screen) screen->mEquipment.GunData = bought;
    VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
    int level = 0;
    // SplitKeyLevel returns the key and writes the level, which the next line needs: level 1 is a
    // first purchase and gets the buying sound, a higher one the upgrade sound.
    Vor::MainUI->ChangePlayerGun(VorGameData::SplitKeyLevel(bought->id, level));
    VorAudioAsset::Play(level == 1 ? VorShopUI::BuySound : UpgradeSound);
}

// Handles both a failed request and the lack of gold found before sending; the code makes no
// difference to the sound.
void VorUpgradeUI::OnBuyGunError(int /*error*/) {
    Vor::Assets->BuzzSound.Play();
}

void VorUpgradeUI::RefreshAbilityScroll(bool selectionOnly) {
    if (mAbilityItem.empty()) {
        const std::vector<std::string> keys =
            KeysOf(Vor::GameData->PlayerAdvanceData, [](const auto&...) { return true; });
        Unwrap(mAbilityScroll).Add(keys, [this](int, const std::string& key, const ObjectRef& item) {
            item->SetName(key);
            VorClickable::SetAction(item, "Background", Bind(this, &VorUpgradeUI::OnSelectAdvanceButton, key));
            mAbilityItem[key] = item;
        });
    }
    for (const auto& [key, item] : mAbilityItem) {
        if (!selectionOnly) SetAbilityItem(key, Vor::Account->GetPlayerAdvanceLevel(key), item);
        item->Find("Select_Effect")->SetActive(key == mSelectedAdvanceKey);
    }
    // Runs the viewer's own change handler for the hero on show, so that the buttons, lock and
    // stats follow a new selection or account.
    OnChangePlayerButton(0, mEquipment.ShapeData->id);
}

void VorUpgradeUI::OnChangePlayerButton(int /*dir*/, const std::string& nextShapeId) {
    // The viewer can report a change on the weapon tab too, where the hero must not be switched.
    if (nextShapeId.empty() || mTab != Tab::Ability) return;
    mEquipment.ShapeData = GetShapeData(*Vor::GameData, nextShapeId);
    // Read from the new row, since nextShapeId may refer to the id in the row just replaced, as it
    // does when RefreshAbilityScroll calls.
    const std::string& shapeId = mEquipment.ShapeData->id;
    // Stored before the buttons are set, because they depend on it.
    mAbilityCharInven = Vor::Account->HaveShape(*Vor::GameData, shapeId);

    SetButtonsForSelectedAbility();
    Object().Find("Character_Model/Lock")->SetActive(!mAbilityCharInven);
    RefreshAccountInfo();
    // A hero that is not owned is only looked at: the shop will open on it and the main screen
    // keeps its hero. An owned one is put to use at once, unless it is already the recent one.
    if (!mAbilityCharInven)
        VorShopUI::SetPreferredItemByAsset(shapeId);
    else if (shapeId != Vor::LocalData->RecentShapeId)
        Vor::MainUI->ChangePlayerShape(shapeId);
    mModelViewer->SetPlayerOnList(shapeId, mEquipment.GunData);
}

void VorUpgradeUI::SetButtonsForSelectedAbility() {
    if (mSelectedAdvanceKey.empty()) return;
    Unwrap(mAbilityScroll).EnsureVisible(mAbilityItem[mSelectedAdvanceKey]);

    const auto next = NextAdvanceLevel(mSelectedAdvanceKey);
    const bool isBought = Vor::Account->GetPlayerAdvanceLevel(mSelectedAdvanceKey) > 0;
    // A hero not owned shows only the shop button. For an owned one, a next level shows Upgrade,
    // and the lack of one shows Max if the ability has been bought.
    mAbilityButtons.Item(UpgradeAbility)->SetActive(mAbilityCharInven && next);
    mAbilityButtons.Item(MaxAbility)->SetActive(mAbilityCharInven && !next && isBought);
    mAbilityButtons.Item(ShopForHero)->SetActive(!mAbilityCharInven);
    if (next) VorUIUtil::SetPriceLabel(mAbilityButtons.Item(UpgradeAbility), PriceLabel, next->price);
}

void VorUpgradeUI::OnSelectAdvanceButton(const std::string& advanceKey) {
    // Comes before the test for the same key, so the guide moves on with any tap on an ability.
    // mNeedGuide stays set until the upgrade button or Close clears it.
    if (mNeedGuide) Vor::UserGuide->ResumeStage();
    if (advanceKey == mSelectedAdvanceKey) return;
    Vor::Assets->UISound1.Play();
    mSelectedAdvanceKey = advanceKey;
    RefreshAbilityScroll(/*selectionOnly=*/true);
}

void VorUpgradeUI::OnUpgradeAdvanceButton() {
    // The first press ends the guide, even if the purchase then fails, and leaves the follow-up
    // hint for Close.
    if (std::exchange(mNeedGuide, false)) {
        Vor::UserGuide->ResumeStage();
        mRushGuideOnClose = true;
    }
    // The first level is bought without asking; only later steps open the popup.
    if (Vor::Account->GetPlayerAdvanceLevel(mSelectedAdvanceKey) == 0) return SendBuyAdvance();

    const auto next = NextAdvanceLevel(mSelectedAdvanceKey);
    if (!next) return;
    if (!CanPay(next->price)) return Vor::Assets->BuzzSound.Play();
    OpenConfirmation()->ShowAdvanceUpgradePopup(mSelectedAdvanceKey, Bind(this, &VorUpgradeUI::SendBuyAdvance));
}

void VorUpgradeUI::SendBuyAdvance() {
    // Looks up the level and checks the gold itself, since it is reached both without the popup
    // and some time after it opened.
    const auto next = NextAdvanceLevel(mSelectedAdvanceKey);
    if (!next) return;
    if (!CanPay(next->price)) return OnBuyAdvanceError(int(E_Advance::NotEnoughGold));
    SendBlocking<S_BuyAdvance>("BuyAdvance", C_BuyAdvance{next->id}, OnBuyAdvanceSuccess, OnBuyAdvanceError);
}

// Equipment does not change here, so unlike OnBuyGunSuccess it needs no screen.
void VorUpgradeUI::OnBuyAdvanceSuccess(S_BuyAdvance& reply) {
    VorAudioAsset::Play(UpgradeSound);
    VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
}

void VorUpgradeUI::OnBuyAdvanceError(int /*error*/) {
    Vor::Assets->BuzzSound.Play();
}

} // namespace Vorlane

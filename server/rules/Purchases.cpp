/*
 * Sells guns, advances, colours and shop products for gold, and pays out gold for the shop's ad. A
 * handler finds the datasheet row, refuses through Require what does not fit, and charges through
 * Pay. Shop products go through IsOnOffer, which decides whether the player may buy, and then
 * Deliver, which hands over the goods and calls itself for the contents of a package.
 */
#include "server/rules/Purchases.h"

#include "app/model/VorGameDataExtention.h"
#include "engine/core/Parse.h"
#include "foundation/KExtenstion.h"

namespace Vorlane::Server::Purchases {

using namespace KestLib;
using ShopItem = VorGameData::ShopItemT;

namespace {

// Takes exactly six hex digits of either case, without a leading sign; Customize turns them into
// upper case.
bool IsColor(std::string_view text) {
    constexpr size_t Digits = 6;
    return text.size() == Digits && text.find_first_not_of("0123456789ABCDEFabcdef") == text.npos;
}

std::vector<std::string> SplitIds(std::string_view ids) {
    return Flint::Parsed<std::vector<std::string>>(ids);
}

/// Whether buying the item would give the player something, and nothing rules it out.
bool IsOnOffer(const Request& request, const ShopItem& item) {
    const VorAccount& account = request.Account();
    const auto bought = [&](const std::string& productId) { return account.AlreadyPurchased(productId); };
    // An item without a positive price cannot be bought by itself, but a package can still contain
    // it, since Deliver does not ask IsOnOffer.
    if (item.hide || item.goldPrice <= 0 || (bought(item.productId) && !item.consumable)) return false;
    // One purchased product from the exclusive list is enough to rule the item out.
    if (std::ranges::any_of(SplitIds(item.exclusiveIds), bought)) return false;

    if (item.type == ShopItemType::Gun) return !account.HaveGun(item.data);
    if (item.type != ShopItemType::PC) return true;
    // A skin is sold only to those who have its base shape. For a base shape the two ids are
    // equal, so nothing else is needed.
    const std::string baseShape = VorGameDataExtention::GetBaseShapeId(request.Data, item.data);
    return !account.HaveShape(request.Data, item.data) &&
           (baseShape == item.data || account.HaveShape(request.Data, baseShape));
}

/// Returns the gold that comes with the item.
int Deliver(Request& request, const ShopItem& item) {
    Player& player = request.Player;
    // A product is listed once, however often a consumable is bought.
    if (!player.Account.AlreadyPurchased(item.productId)) player.Account.PurchasedProducts.push_back(item.productId);

    int bonusGold = item.bonusGold;
    switch (item.type) {
    case ShopItemType::PC: player.GiveShape(item.data); break;
    case ShopItemType::Gun: player.GiveGun(item.data); break;
    case ShopItemType::Muffler: player.GiveItem(item.productId); break;
    case ShopItemType::Package:
        // The contents are recorded as purchased too, so those that are not consumable cannot be
        // bought singly later. Their gold adds up: a package with 100 that holds items with 50 and
        // 0 returns 150.
        for (const std::string& productId : SplitIds(item.data))
            bonusGold += Deliver(request, *request.Data.ShopData.at(productId));
        break;
    default: break;
    }
    return bonusGold;
}

} // namespace

S_BuyGun BuyGun(Request& request, const C_BuyGun& packet) {
    const auto row = request.Data.GunData.Get(packet.GunId);
    Require(row, E_Gun::InvalidGun);
    int level = 0;
    const std::string key = VorGameData::SplitKeyLevel(packet.GunId, level);
    const int owned = request.Account().GetGunLevel(key);

    Require(level > owned, E_Gun::AlreadyHave);
    // With level 2 owned, asking for 2 is AlreadyHave, 3 goes through and 4 is Locked. The
    // hideIfNotOwn flag bars only the first level, so owners can go on upgrading such a gun.
    Require(level == owned + 1 && !row->isInAppPurchase && (owned > 0 || !row->hideIfNotOwn), E_Gun::Locked);
    Require(request.Player.Pay(row->price), E_Gun::NotEnoughGold);
    request.Account().GunInventory3[key] = level;
    return {};
}

S_BuyAdvance BuyAdvance(Request& request, const C_BuyAdvance& packet) {
    const auto row = request.Data.PlayerAdvanceData.Get(packet.AdvanceId);
    Require(row, E_Advance::InvalidAdvance);
    int level = 0;
    const std::string key = VorGameData::SplitKeyLevel(packet.AdvanceId, level);
    const int owned = request.Account().GetPlayerAdvanceLevel(key);

    Require(level > owned, E_Advance::AlreadyHave);
    // The same one-step rule as for guns, but a skipped level is reported as InvalidAdvance.
    Require(level == owned + 1, E_Advance::InvalidAdvance);
    Require(request.Player.Pay(row->price), E_Advance::NotEnoughGold);
    request.Account().PlayerAdvances[key] = level;
    return {};
}

S_Customize Customize(Request& request, const C_Customize& packet) {
    VorAccount& account = request.Account();
    Require(account.HaveShape(request.Data, packet.ShapeId), E_Customize::InvalidPart);
    int price = 0;
    for (const auto& [part, color] : packet.Colors) {
        const auto row = VorGameDataExtention::GetPartCustomizingData(request.Data, packet.ShapeId, part);
        Require(row && IsColor(color), E_Customize::InvalidPart);
        // Upper case gives each colour one spelling, so sending ff8800 over a stored FF8800 is not
        // a change to pay for.
        if (account.ChangePartsColor(packet.ShapeId, part, Flint::Text::Upper(color))) price += row->gold;
    }
    Require(request.Player.Pay(price), E_Customize::NotEnoughGold);
    return {};
}

S_Purchase BuyProduct(Request& request, const C_PurchaseGold& packet) {
    const auto item = request.Data.ShopData.Get(packet.ProductId);
    Require(item && IsOnOffer(request, *item));
    Require(request.Player.Pay(item->goldPrice), E_Purchase::NotEnoughGold);
    // The gold of the item and of all its contents is summed first, then earned once and reported
    // as the same figure.
    const int bonusGold = Deliver(request, *item);
    request.Player.Earn(bonusGold);
    return {.BonusGold = bonusGold};
}

S_Purchase ClaimAdGold(Request& request, const C_Purchase& packet) {
    const auto item = request.Data.ShopData.Get(packet.ProductId);
    Require(item && item->type == ShopItemType::Ads);
    // The item's data holds the cool time. With an ad shown at 1000 and a cool time of 300, the
    // next claim works from 1300 on. The account has one AdShownTime, so a claim makes every ad
    // item wait.
    Require(request.Now - request.Account().AdShownTime >= KExtenstion::ToIntSafe(item->data), E_Purchase::AdsCool);

    request.Account().AdShownTime = request.Now;
    request.Player.CountAd();
    request.Player.Earn(item->bonusGold);
    return {.BonusGold = item->bonusGold};
}

} // namespace Vorlane::Server::Purchases

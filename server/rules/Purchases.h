#pragma once

#include "server/Request.h"

/// Everything that gold buys outside a run, at the datasheet's prices.
namespace Vorlane::Server::Purchases {

/// Levels are bought one at a time, in order.
S_BuyGun BuyGun(Request& request, const C_BuyGun& packet);
S_BuyAdvance BuyAdvance(Request& request, const C_BuyAdvance& packet);
/// Charges only for the parts whose colour changes.
S_Customize Customize(Request& request, const C_Customize& packet);
S_Purchase BuyProduct(Request& request, const C_PurchaseGold& packet);
/// Pays for the shop's ad, once in each cool time.
S_Purchase ClaimAdGold(Request& request, const C_Purchase& packet);

} // namespace Vorlane::Server::Purchases

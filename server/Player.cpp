/*
 * Changes a player's gold and belongings in memory only; none of it lasts until a Store saves the
 * player whole.
 */
#include "server/Player.h"

#include "foundation/KExtenstion.h"
#include "foundation/KJsonRecord.h"

KJSON_RECORD(Vorlane::Server::Player);

namespace Vorlane::Server {

using KestLib::KExtenstion::Contains;

// Pay lowers only TotalGold, so GainGold goes on counting what came in: from zero, earning 100 and
// paying 30 leaves 70 and 100.
void Player::Earn(int gold) {
    Count(Account.TotalGold, gold);
    Count(Account.AchieveMeasure.GainGold, gold);
}

bool Player::Pay(int gold) {
    if (Account.TotalGold < gold) return false;
    Account.TotalGold -= gold;
    return true;
}

void Player::GiveShape(const std::string& shapeId) {
    if (!Contains(Account.ShapeInventory, shapeId)) Account.ShapeInventory.push_back(shapeId);
}

void Player::GiveGun(const std::string& gunKey) {
    if (!Account.HaveGun(gunKey)) Account.GunInventory3[gunKey] = 1;
}

void Player::GiveItem(const std::string& itemId) {
    if (!Contains(Account.EquippedItems, itemId)) Account.EquippedItems.push_back(itemId);
}

} // namespace Vorlane::Server

// The marks that say where something is waiting. Nothing is stored: each call works them out afresh.

#include "app/model/VorGameDataExtention.h"
#include "engine/core/Parse.h"
#include "foundation/KDateTime.h"
#include "ui/VorMainUI.h"
#include "ui/VorShopUI.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorRushModeUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

// Turns the account, the datasheet, the local flags and the last rush info into icons switched on
// or off under the lobby's hub. OnMainUI sets the icons of the lobby's buttons; the sale mark is
// apart, lit by OnLogin and put out by OnShopUI. The bool queries change nothing, so other screens
// use them for their own icons as well. The game data and the account must be loaded before the
// hub is marked.
constexpr std::string_view SaleBadge = "Anchor_Left/Shop/Sale";

/// Whether the row is the level after the one that `levelOf` says is owned, at a price that the player can pay.
template <class RowType, class LevelOf>
bool IsAffordableNextLevel(const RowType& row, LevelOf levelOf) {
    // SplitKeyLevel fills in the level. With level 2 owned, only the row of level 3 passes, and
    // only at a price of at most TotalGold.
    int level = 0;
    const std::string key = VorGameData::SplitKeyLevel(row.id, level);
    return level == std::invoke(levelOf, *Vor::Account, key) + 1 && row.price <= Vor::Account->TotalGold;
}

} // namespace

void VorUserGuide::OnMainUI(SceneObject& hub) {
    using enum LocalBitFlags;
    using LocalBitFlagsExt::IsOff;
    using LocalBitFlagsExt::IsOn;
    const auto show = [&](std::string_view path, bool shown) { hub.Find(path)->SetActive(shown); };

    CheckAdvertisementAvailable(hub);
    show("Anchor_Right/System/Achieve/Icon_Notification", HaveAchievementReward());
    show("Anchor_Left/StoryMode/Icon_Notification", IsOff(Guide_StageMode));
    show("Anchor_Left/Upgrade/Icon_Notification", HaveUpgradableItem());
    show("Anchor_Left/Challenge/Icon_Lock", IsOff(Guide_RankingMode));
    show("Anchor_Left/Challenge/Ranking", IsOn(Guide_RankingMode));
    // Stays on from the unlocking until the ranking screen is first opened, where OnRankingModeUI
    // sets the second flag.
    show("Anchor_Left/Challenge/Icon_Notification", IsOn(Guide_RankingMode) && IsOff(Guide_RankingButtonNoti));
    show("Anchor_Left/RushMode/Icon_Lock", IsOff(Guide_RushMode));
    show("Anchor_Left/RushMode/Icon_Notification", IsOn(Guide_RushMode) && IsRushAvailable());
}

void VorUserGuide::CheckAdvertisementAvailable(SceneObject& hub) {
    hub.Find("Anchor_Left/Shop/Icon_Notification")->SetActive(IsAdvertisementAvailable());
}

void VorUserGuide::OnLogin(SceneObject& hub) {
    for (const std::string& productId : VorShopUI::GetProductIds()) {
        // One special product not yet bought is enough; if there is none, the mark is left as it
        // was.
        if (Vor::GameData->ShopData.at(productId)->special && !Vor::Account->AlreadyPurchased(productId))
            return hub.Find(SaleBadge)->SetActive(true);
    }
}

void VorUserGuide::OnShopUI() {
    if (Vor::MainUI) Vor::MainUI->Object().Find(SaleBadge)->SetActive(false);
}

bool VorUserGuide::IsAdvertisementAvailable() {
    if (!Vor::GameData) return false;
    for (const auto& [productId, item] : Vor::GameData->ShopData) {
        if (item->type != ShopItemType::Ads) continue;
        try {
            // With AdShownTime 1000 and data "300", the answer turns true at 1300. The first row
            // of type Ads decides alone.
            return int64_t(Vor::Account->AdShownTime) + Parsed<int>(item->data) <= KDateTime::Now();
        } catch (const ParseError&) {
            return false;
        }
    }
    return false;
}

bool VorUserGuide::HaveAchievementReward() {
    for (const auto& [id, steps] : VorGameDataExtention::GroupByIds(Vor::GameData->AchievementData)) {
        const AchievementStepInfo progress = Vor::Account->GetAchievementStepInfo(id);
        // An account may remember more steps than a newer datasheet has.
        const int completed = std::min(progress.CompletedStep, int(steps.size()));
        // With 3 steps completed and 1 rewarded, steps[1] and steps[2] are looked at; a negative
        // count starts from 0.
        for (int step = std::max(progress.RewardReceivedStep, 0); step < completed; ++step) {
            if (steps[step]->rewardType != AchievementReward::None) return true;
        }
    }
    return false;
}

bool VorUserGuide::HaveUpgradableItem() {
    for (const auto& [id, gun] : Vor::GameData->GunData) {
        if (!gun->isInAppPurchase && IsAffordableNextLevel(*gun, &VorAccount::GetGunLevel)) return true;
    }
    return std::ranges::any_of(Vor::GameData->PlayerAdvanceData, [](const auto& entry) {
        return IsAffordableNextLevel(*entry.second, &VorAccount::GetPlayerAdvanceLevel);
    });
}

bool VorUserGuide::IsRushAvailable() {
    const auto& rush = VorRushModeUI::LastRushInfo;
    // Without info, or with info from another day, nothing has been used up today.
    if (!rush || rush->DateNum != KDateTime::DateNum()) return true;
    if (rush->Progress >= std::ssize(rush->StageIds)) return false;

    const auto isFresh = [&](std::string_view shapeId) {
        // Used heroes are compared by base shape, so a second shape of the same hero is not fresh.
        const std::string hero = VorGameDataExtention::GetBaseShapeId(*Vor::GameData, shapeId);
        return std::ranges::find(rush->UsedShapeIds, hero) == rush->UsedShapeIds.end();
    };
    const auto& owned = Vor::Account->ShapeInventory;
    // An empty inventory stands for the default shape alone.
    return owned.empty() ? isFresh(VorGameData::DefaultShapeId) : std::ranges::any_of(owned, isFresh);
}

} // namespace Vorlane

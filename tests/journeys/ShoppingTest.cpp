/*
 * Plays through the shop, upgrade, customize and achievement screens by pressing named scene
 * paths, then checks the account, the locally remembered hero and gun, and the run that follows.
 * The fixture's helpers build on one another: selecting goods opens a tab and an item, buying adds
 * the reward popup, and the stat helper leaves for a stage and reads the player there. Paths begin
 * with a screen's name, so a test opens that screen before it presses inside it. Gold is compared
 * with a balance read after launch, which keeps the starting amount out of the expectations.
 */
#include "app/VorString.h"
#include "app/model/VorGameDataExtention.h"
#include "app/storage/VorLocalData.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Sprite.h"
#include "foundation/KUtil.h"
#include "stage/player/VorPlayer.h"
#include "tests/journeys/Journey.h"
#include "ui/VorMainUI.h"
#include "ui/VorShopUI.h"
#include "ui/VorUpgradeUI.h"
#include "ui/framework/VorUIManager.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using testing::Contains;
using testing::HasSubstr;

// The trailing slash lets a gun key or product id be appended directly. Palette below has none,
// because it is also looked up as a node of its own.
const std::string Guns = "Upgrade/Anchor_Left/WeaponScroll/Grid/";
const std::string Goods = "Shop/Anchor_Left/ScrollView/Grid/";
const std::string BuyButton = "Shop/Anchor_Right/Item_Info/Buttons/Gold";
const std::string FirstStage = "StoryMode/StageList/Stage_Easy/Stage_Button_01/Background";
const std::string Palette = "Customize/Anchor_Right/Color_Palette/ScrollView/Grid";

class Shopping : public Journey {
protected:
    void LaunchRich() { LaunchToLobby().Dev("AddGold"); }

    void GoBack() {
        game->Back();
        game->Wait(0.5f);
    }
    void SelectGoods(const std::string& tab, const std::string& productId) {
        Press("Shop/Anchor_Left/Tab/" + tab);
        Press(Goods + productId);
    }
    // Expects the shop to be open and leaves it open, with the reward popup dismissed. A failed
    // ASSERT returns from this helper alone, so the popup is then not dismissed and the calling
    // test carries on.
    void Buy(const std::string& tab, const std::string& productId) {
        SelectGoods(tab, productId);
        Press(BuyButton);
        ASSERT_TRUE(game->Active("PopUp/Reward")) << productId;
        GoBack();
    }
    /// Answers the colour.
    std::string ChooseAnotherCoatColor() {
        Press("Customize/Anchor_Left/CategoryScrollView/Grid/coat/Icon");
        // Takes the sixth cell, counting from zero. The cell's name doubles as the colour string,
        // which is what the tests later compare with the account and with the texture.
        const Ref<SceneObject> cell = game->Get(Palette)->ChildAt(5);
        game->Tap(*cell);
        return cell->Name();
    }
    // Goes back just once, so it has to be called from a screen directly above the main UI. The
    // reference points into the current player, so read it while that run lasts.
    const PlayerStat& StatOfNextRun() {
        GoBack();
        Press("MainUI/Anchor_Left/StoryMode");
        Press(FirstStage);
        // The player appears some time after the press, and the next line dereferences it.
        game->Until("the run", [] { return bool(Vor::Player); });
        return Vor::Player->Stat();
    }
};

TEST_F(Shopping, AGunAndAnAbilityMakeTheNextRunStronger) {
    LaunchRich();
    const int gold = Vor::Account->TotalGold;
    Press("MainUI/Anchor_Left/Upgrade");
    Press("Upgrade/Button_Ability/Upgrade");
    Press("Upgrade/Button_Ability/Upgrade");
    // The popup names the level to come: the first press has already given level 1, and the second
    // one offers level 2 for confirmation.
    EXPECT_EQ(game->TextOf("Upgrade_Popup/Upgrade_Ability/Ability_Next/Level/Level_Label"), "Lv.2");
    Press("Upgrade_Popup/Button/Confirm");

    Press("Upgrade/Anchor_Left/Tab/Weapon");
    Press(Guns + "Revol");
    Press("Upgrade/Button_Weapon/Buy_Button");
    EXPECT_EQ(Vor::LocalData->RecentGunKey, "Revol");
    Press("Upgrade/Button_Weapon/Upgrade_Button");
    // Cancelling must leave the gun at level 1 and cost nothing. A charge here would also upset
    // the total checked further down.
    Press("Upgrade_Popup/Button/Cancel");
    EXPECT_EQ(Vor::Account->GetGunLevel("Revol"), 1);
    Press("Upgrade/Button_Weapon/Upgrade_Button");
    Press("Upgrade_Popup/Button/Confirm");

    // Buying made Revol the current gun, so Default is equipped first. Otherwise the second tap on
    // Revol would prove nothing.
    Press(Guns + "Default");
    Press("Upgrade/Button_Weapon/Change_Button");
    EXPECT_TRUE(game->Active(Guns + "Default/Equip_Icon"));
    Press(Guns + "Revol");
    Press(Guns + "Revol");
    EXPECT_TRUE(game->Active(Guns + "Revol/Equip_Icon")) << "a second tap equips";

    // Four payments add up to 5000: two steps of the ability, the gun, and one step of the gun.
    EXPECT_EQ(gold - Vor::Account->TotalGold, 300 + 1000 + 1500 + 2200);
    // The brackets belong to the match, so that 15 or 50 cannot pass for 5. It is the same 2 + 3
    // that the run must show as attack.
    EXPECT_THAT(game->TextOf("Upgrade/Anchor_Right/Character_Info/Main_Info/Info_Attack/Num"), HasSubstr("]5["));
    // This call starts the run, so it has to come before the next line, which reads another stat
    // of the same player.
    EXPECT_EQ(StatOfNextRun().atk, 2 + 3);
    EXPECT_EQ(Vor::Player->Stat().pointBonus, 10);
}

TEST_F(Shopping, TheGuidePointsAtTheFirstAbilityAndItsButton) {
    // The size is fixed because the guide's highlights are tapped by raw screen coordinates below.
    LaunchToLobby({{.Size = {1280, 960}}}).Dev("AddGold");
    VorUpgradeUI::SetNeedGuide();
    Press("MainUI/Anchor_Left/Upgrade");
    EXPECT_FALSE(game->Active("Upgrade/Button_Ability/Upgrade"));
    // The first point is at height 960 - 360 + 133 = 733, on the ability. The second is on the
    // upgrade button, which was still inactive before the first tap. Swapping them would tap a
    // button that is not there yet.
    for (const Vec2& highlight : {Vec2(210, 960 - 360 + 133), Vec2(640, 80)}) {
        game->Wait(1.5f);
        game->TapAt(highlight);
    }
    game->Settle();
    EXPECT_EQ(Vor::Account->GetPlayerAdvanceLevel("Atk"), 1);
}

TEST_F(Shopping, ShortGoldBuysNothing) {
    LaunchToLobby();
    const int gold = Vor::Account->TotalGold;
    Press("MainUI/Anchor_Left/Upgrade");
    Press("Upgrade/Anchor_Left/Tab/Weapon");
    Press(Guns + "Revol");
    Press("Upgrade/Button_Weapon/Buy_Button");
    // Pressing the gold display leads to the shop with a gold product already selected.
    Press("Upgrade/Anchor_Right/Gold/Background");
    EXPECT_TRUE(game->Active(Goods + "gold_3a/Select"));
    SelectGoods("Character", "pc_female");
    Press(BuyButton);
    EXPECT_EQ(game->TopLayer(), "Shop");

    // The server holds the purse, whatever the game believes.
    Vor::Account->TotalGold = 100'000;
    SelectGoods("Character", "pc_bunny");
    Press(BuyButton);
    EXPECT_EQ(game->TopLayer(), "Shop");
    game->Dev("GetAllBg");
    // After the dev command the local figure is expected back at the balance read at the start,
    // not at 100,000 or a remainder of it.
    EXPECT_EQ(Vor::Account->TotalGold, gold);
    EXPECT_FALSE(Vor::Account->HaveGun("Revol"));
    EXPECT_TRUE(Vor::Account->PurchasedProducts.empty());
}

TEST_F(Shopping, AHeroTheScarfAndAPackageAreBoughtAndPutToUse) {
    LaunchRich();
    Press("MainUI/Anchor_Left/Shop");
    SelectGoods("Character", "pc_blossom");
    Press(BuyButton);
    // The skin cannot be bought before its hero, and the message names the hero that is lacking.
    EXPECT_THAT(game->TextOf("PopUp/Message/Label"), HasSubstr(Vor::String->ShapeName("PC_Female")));
    GoBack();
    EXPECT_TRUE(game->Active(Goods + "pc_female/Select")) << "a skin leads to its hero";

    Buy("Character", "pc_female");
    EXPECT_EQ(Vor::LocalData->RecentShapeId, "PC_Female");
    Buy("Special", "muffler_1");
    EXPECT_TRUE(Vor::Account->HaveMuffler());
    // Owning the muffler changes the status of a package that was never touched, so this check has
    // to follow the purchase above.
    EXPECT_EQ(Vor::UIManager->GetLayer<VorShopUI>()->GetItemPurchasableStatus("pack_partners"),
              VorShopUI::ItemPurchasable::ExclusiveItemPurchased);
    Buy("Package", "pack_legend");
    // The package puts both its hero and its gun to use, replacing the PC_Female chosen a few
    // steps earlier.
    EXPECT_EQ(Vor::LocalData->RecentShapeId, "PC_Mafia");
    EXPECT_EQ(Vor::LocalData->RecentGunKey, "Nova");
    EXPECT_TRUE(StatOfNextRun().npcNoSkillShot);
}

TEST_F(Shopping, TheListFollowsANewDatasheet) {
    LaunchToLobby();
    // Reads the list once from the old datasheet, so that a result kept from this call would show
    // up in the final check.
    ASSERT_THAT(VorShopUI::GetProductIds(), Contains("pc_bunny"));
    Vor::GameData = std::make_shared<VorGameData>();
    // One row that qualifies, and four that each break a single rule. The versions mark the
    // boundary: 515 is listed and 516 is not, so the client counts as 515 here.
    for (const VorGameData::ShopItemT& item :
         std::vector<VorGameData::ShopItemT>{{.productId = "listed", .minClientVersion = 515},
                                             {.productId = "hidden", .hide = true},
                                             {.productId = "too_new", .minClientVersion = 516},
                                             {.productId = "elsewhere", .market = "Another"},
                                             {.productId = "video", .type = ShopItemType::Ads}})
        Vor::GameData->ShopData[item.productId] = std::make_shared<VorGameData::ShopItemT>(item);
    EXPECT_THAT(VorShopUI::GetProductIds(), testing::ElementsAre("listed"));
}

TEST_F(Shopping, AVideoPaysGoldAndThenCoolsDown) {
    const std::string offer = "Shop/Anchor_Left/Shop_Ads/";
    LaunchToLobby();
    const int gold = Vor::Account->TotalGold;
    Press("MainUI/Anchor_Left/Shop");
    Press(offer + "Background");
    game->Until("PopUp/Reward");
    EXPECT_EQ(Vor::Account->TotalGold, gold + 300);
    GoBack();

    ASSERT_TRUE(game->Active(offer + "Ads/CoolTime"));
    // Pressed during the cooldown. The long wait gives a video time to finish and pay, had one
    // started, and also runs the timer down for the label.
    Press(offer + "Background");
    game->Wait(70);
    EXPECT_EQ(game->TopLayer(), "Shop");
    EXPECT_EQ(Vor::Account->TotalGold, gold + 300);
    // Matches 8:40 to 8:49. Adding the 70 seconds back gives 9:50 to 9:59, so the prefix leaves
    // ten seconds of slack for the other steps.
    EXPECT_THAT(game->TextOf(offer + "Ads/CoolTime/Time_Label"), testing::StartsWith("8:4"));
}

TEST_F(Shopping, APaidColourShowsInTheNextStageAndAnUnpaidOneIsAskedAbout) {
    LaunchRich();
    const int gold = Vor::Account->TotalGold;
    Press("MainUI/Anchor_Right/Customize/Icon");
    const std::string color = ChooseAnotherCoatColor();
    Press("Customize/Button/Color_Change_Button");
    EXPECT_EQ(Vor::Account->TotalGold, gold - 300);
    GoBack();

    Press(Palette + "/random");
    // The returned name is dropped, because this colour is never paid for and must not reach the
    // stage.
    ChooseAnotherCoatColor();
    GoBack();
    // Cancelling stays on the customize screen. After the reset nothing unpaid is pending, so the
    // next step back asks no question and ends at the main UI.
    Press("PopUp/YesNo/Button/Cancel");
    Press("Customize/Anchor_Left/Reset");
    GoBack();
    EXPECT_EQ(game->TopLayer(), "MainUI");

    StartStory(1);
    const auto coat = VorGameDataExtention::GetPartCustomizingData(*Vor::GameData, "PC_Male", "coat");
    const auto material = Vor::Player->Object().Find<Renderer>("Mesh/Body")->SharedMaterial();
    const Image& palette = dynamic_cast<ImageTexture&>(*material->GetTexture(Property::MainTexture)).Pixels();
    // The datasheet counts rows from the opposite edge to the image, hence the flip: with a height
    // of 16, texelY 0 reads row 15.
    EXPECT_EQ(KUtil::ColorToStr(palette.At(coat->texelX, palette.Height - 1 - coat->texelY)), color);
}

TEST_F(Shopping, AchievementStepsAreClaimedInTurnAndThePagesSlide) {
    const std::string story = "Achievement/AchievementList/AchiementPage/Achievement_Unit0/";
    LaunchToLobby().Dev("StageAllClear");
    const int gold = Vor::Account->TotalGold;
    Press("MainUI/Anchor_Right/System/Achieve");
    Press(story + "Button");
    EXPECT_EQ(Vor::Account->TotalGold, gold + 200);
    GoBack();
    EXPECT_TRUE(game->Active(story + "Achievement_Level/Icon_1"));
    EXPECT_TRUE(game->Active(story + "Reward/Stage"));
    Press(story + "Button");
    EXPECT_TRUE(Vor::Account->HaveBackgroundAsset(*Vor::GameData, "BG_Street"));
    GoBack();

    // The short drag has to come first, since the long one leaves the page turned. 100 units
    // spring back to 0, while 300 move the list by one page, to -1280.
    for (const auto& [distance, turnsPage] : {std::pair{100.f, false}, {300.f, true}}) {
        game->Drag({600, 300}, {600 - distance, 300});
        game->Wait(0.5f);
        EXPECT_EQ(game->Active("Achievement/Anchor_Left/Arrow_L"), turnsPage);
        EXPECT_EQ(game->Get("Achievement/AchievementList")->LocalPosition().x, turnsPage ? -1280 : 0);
    }

    GoBack();
    // Pages count from zero, so 1 opens the list directly at -1280.
    Vor::LocalData->RecentAchievementPage = 1;
    Press("MainUI/Anchor_Right/System/Achieve");
    EXPECT_EQ(game->Get("Achievement/AchievementList")->LocalPosition().x, -1280);
    EXPECT_EQ(game->Get("Achievement/Background")->LocalPosition().x, 0) << "only a slide or a drag moves it";
}

TEST_F(Shopping, WhatWasPaidForArrivesAfterItsScreenHasClosed) {
    LaunchRich();
    game->Dev("StageAllClear");
    // Closes the screen right after the tap without waiting, so the result has to arrive with no
    // screen to receive it. The main UI is switched on by hand, since the usual way back was not
    // taken.
    const auto tapAndClose = [this](const std::string& path) {
        game->Tap(path);
        Vor::UIManager->TopLayer()->Close(/*immediate=*/true);
        Vor::MainUI->SetActive(true);
        game->Settle();
        DismissLoginPopups();
    };

    Press("MainUI/Anchor_Left/Upgrade");
    Press("Upgrade/Anchor_Left/Tab/Weapon");
    Press(Guns + "Viper");
    tapAndClose("Upgrade/Button_Weapon/Buy_Button");
    EXPECT_EQ(Vor::LocalData->RecentGunKey, "Viper");

    Press("MainUI/Anchor_Right/Customize/Icon");
    const std::string color = ChooseAnotherCoatColor();
    tapAndClose("Customize/Button/Color_Change_Button");
    EXPECT_EQ(Vor::Account->GetPartsColor("PC_Male", "coat"), color);

    Press("MainUI/Anchor_Left/Shop");
    SelectGoods("Character", "pc_bunny");
    tapAndClose(BuyButton);
    EXPECT_EQ(Vor::LocalData->RecentShapeId, "PC_Bunny");

    Press("MainUI/Anchor_Right/System/Achieve");
    tapAndClose("Achievement/AchievementList/AchiementPage/Achievement_Unit0/Button");
    // The first unit in the list is the achievement with id 1.
    EXPECT_EQ(Vor::Account->GetAchievementStepInfo(1).RewardReceivedStep, 1);
}

TEST_F(Shopping, EverythingOnSaleHasItsOwnIcon) {
    // The lobby is not needed here, just the data. The gun table being filled is taken as the sign
    // that the sheet has arrived.
    Launch().Until("the datasheet", [] { return Vor::GameData && !Vor::GameData->GunData.empty(); });
    const VorGameData& data = *Vor::GameData;
    std::vector<std::string> icons;
    for (const auto& [id, gun] : data.GunData)
        icons.push_back(gun->asset);
    for (const auto& [id, ability] : data.PlayerAdvanceData)
        icons.push_back("Icon_" + VorGameData::SplitKeyLevel(id));
    for (const std::string& productId : VorShopUI::GetProductIds())
        icons.push_back("Icon_Shop_" + productId);
    for (const auto& step : data.AchievementData)
        icons.push_back(fmt::format("Achievement_Icon_{}", step->id));
    for (const auto& part : data.ColorCustomizeData)
        icons.push_back(fmt::format("Category_{}_{}", part->shape, part->part));
    // EXPECT rather than ASSERT, so one run reports all the missing icons. A name collected twice
    // is merely checked twice.
    for (const std::string& icon : icons)
        EXPECT_TRUE(Sprite::Exists(icon)) << icon;
}

} // namespace
} // namespace Vorlane

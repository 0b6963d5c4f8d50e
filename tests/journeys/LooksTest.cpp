/*
 * Measures drawn rectangles and reads labels and marks in the running game, so that spills,
 * overlaps and wrong texts fail a test at three screen shapes. A test brings the game to a state
 * with the launch and fight helpers of ModeJourney. The layout checks then compare Drawn, the
 * bounds of an object with its children, with OwnRect, the bounds of a single widget. Both must be
 * asked for in the same space, or the comparison means nothing. Draw saves pictures on the side
 * and decides no result.
 */
#include "app/dev/VorDevSwitches.h"
#include "combat/enemies/VorEnemy.h"
#include "engine/host/Screen.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetCamera.h"
#include "foundation/KExtenstion.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"
#include "stage/spawning/VorSpawnList.h"
#include "tests/journeys/ModeJourney.h"
#include "ui/VorUpgradePopupUI.h"
#include "ui/framework/VorUIManager.h"

namespace Vorlane {
namespace {

using namespace Flint;
using namespace KestLib;

/// How much one rectangle may stray past another: an outline's stroke.
constexpr float Slack = 2;

// The slack applies to all four sides: with an outer span of 0 to 100, an inner span of -2 to 102
// still holds and one of -3 to 100 does not.
bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack && inner.Max().x <= outer.Max().x + Slack &&
           inner.Max().y <= outer.Max().y + Slack;
}

// Gives two opposite corners instead of a size, so that a failure message can be held directly
// against the edges of the plate.
std::string Describe(const Rect& rect) {
    return fmt::format("({}, {}) to ({}, {})", rect.x, rect.y, rect.Max().x, rect.Max().y);
}

/// Screens and HUD at the shapes of a wide screen, a tablet and a tall phone with a cut-out. With VORLANE_PICTURES
/// naming a folder, each test draws what it looks at.
class Looks : public ModeJourney, public testing::WithParamInterface<ScreenShape> {
protected:
    // Without the variable nothing is drawn. The shape's name ends the file name, as in
    // hearts_2_of_3_Phone.png, so that the runs of one test do not overwrite each other's
    // pictures.
    void Draw(std::string_view what) {
        if (const char* folder = std::getenv("VORLANE_PICTURES"))
            game->Shot(fmt::format("{}/{}_{}.png", folder, what, GetParam().name));
    }

    /// What the object and all below it draw, in the space of `space`.
    static Rect Drawn(SceneObject& object, const SceneObject& space) { return Widget::BoundsOf(object, space).value(); }

    // Unlike Drawn, this leaves the children out: it is the rectangle of one widget on the object
    // itself, picked by its index in GetAll.
    static Rect OwnRect(SceneObject& object, const SceneObject& space, int widget = 0) {
        const Ref<Widget> drawn = object.GetAll<Widget>().at(widget);
        const Rect local = drawn->LocalRect();
        // Only two opposite corners are converted, which gives the true bounds as long as the
        // object is not rotated against `space`.
        const Vec3 min = space.InverseTransformPoint(object.TransformPoint({local.Min(), 0}));
        const Vec3 max = space.InverseTransformPoint(object.TransformPoint({local.Max(), 0}));
        return Rect::FromCorners(min, max);
    }
};

TEST_P(Looks, HeartsThatAreLostLeaveOutlinesBesideThoseLeft) {
    LaunchToLobby(GetParam().Options());
    VorStage& stage = StartStory(1);
    game->Until("an enemy", [&] { return !stage.SpawnList().EnemyList().empty(); });
    const Ref<SceneObject> plate = game->Get("Hud/Bottom_Info/Character_Life");
    const int most = Vor::Player->Stat().heart;
    // The spacing check below needs at least two icons to have anything to compare.
    ASSERT_GE(most, 2);

    // Stops at zero hearts or after `most` hits, whichever comes first, so a hit that takes no
    // heart cannot keep the loop going.
    for (int hit = 1; hit <= most && Vor::Player->Stat().heart > 0; ++hit) {
        stage.OnEnemyFire(*stage.SpawnList().EnemyList().front());
        game->Wait(0.1f);
        if (hit == 1) Draw("cover");
        game->Wait(0.4f);
        const int left = Vor::Player->Stat().heart;
        std::vector<float> places;
        // The two groups must add up to the full number: with 3 hearts at the start and 2 left,
        // Slide shows two icons and Outlines one.
        for (const auto& [group, shownCount] : {std::pair("Slide", left), std::pair("Outlines", most - left)}) {
            int shown = 0;
            for (const Ref<SceneObject>& icon : plate->Find(group)->Children()) {
                if (!icon->ActiveSelf()) continue;
                ++shown;
                const Rect rect = Drawn(*icon, *plate);
                EXPECT_TRUE(Holds(OwnRect(*plate, *plate), rect)) << group << " " << Describe(rect);
                places.push_back(rect.Center().x);
            }
            EXPECT_EQ(shown, shownCount) << group << " after " << hit << " hits";
        }
        // The centres were gathered group by group. Sorting puts true neighbours side by side, so
        // an outline lying on a remaining heart is found too.
        std::ranges::sort(places);
        for (size_t i = 1; i < places.size(); ++i)
            EXPECT_GE(places[i] - places[i - 1], 36) << "icons overlap after " << hit << " hits";
        Draw(fmt::format("hearts_{}_of_{}", left, most));
    }
}

TEST_P(Looks, TheClocksLastSecondsPulseWithinTheirPlate) {
    LaunchToLobby(GetParam().Options());
    VorDevSwitches::ShortStage = true;
    StartStory(1);
    const Ref<SceneObject> clock = game->Get("Hud/Top_Info/Time");
    const Ref<SceneObject> label = clock->Find("Label");
    // A scale above 1 is the sign that the pulse has begun; the time left is not read.
    game->Until("the last seconds", [&] { return label->LocalScale().x > 1; });

    float biggest = 0;
    // About sixty passes with one step each. The game moves only in the Step at the end, so all
    // measurements of a pass belong to the same frame.
    for (float seconds = 0; seconds < 1; seconds += 1 / 60.f) {
        const Rect text = Drawn(*label, *clock);
        EXPECT_TRUE(Holds(OwnRect(*clock, *clock), text)) << label->Get<Label>()->Text << " " << Describe(text);
        // Widget 1 of the clock is the watch. The text must start at or beyond its right edge,
        // here without any slack.
        EXPECT_GE(text.x, OwnRect(*clock, *clock, 1).Max().x) << "the text covers the watch";
        // A new peak overwrites the picture of the one before, so the file that remains shows the
        // largest text met.
        if (label->LocalScale().x > biggest) {
            biggest = label->LocalScale().x;
            if (biggest > 2.8f) Draw("clock");
        }
        game->Step();
    }
    EXPECT_GT(biggest, 2.5f) << "the last seconds no longer pulse";
}

TEST_P(Looks, AnAchievementShowsThePlaceItGivesAtThePlacesOwnShape) {
    LaunchToLobby(GetParam().Options());
    Vor::Account->Achievements[1] = AchievementStepInfo{1, 1}.Pack();
    game->Tap("MainUI/Anchor_Right/System/Achieve");
    game->Wait(1);
    Ref<SceneObject> unit;
    for (const Ref<SceneObject>& each : game->Get("Achievement/AchievementList/AchiementPage")->Children()) {
        // Takes the first achievement whose place reward is visible; once one is found, the later
        // ones are not looked into.
        if (!unit && each->Find("Reward/Stage")->ActiveInHierarchy()) unit = each;
    }
    ASSERT_TRUE(unit) << "no achievement gives a place";
    const Ref<SceneObject> reward = unit->Find("Reward/Stage");

    const Rect picture = Drawn(*reward->Find("Icon"), *unit);
    // 540 by 120 is 4.5, so the tolerance below lets through shapes from 4.3 to 4.7.
    constexpr float BannerShape = 540.f / 120;
    constexpr float Legible = 20;
    EXPECT_NEAR(picture.width / picture.height, BannerShape, 0.2f);
    EXPECT_GE(picture.height, Legible);
    const Rect name = Drawn(*reward->Find("Label"), *unit);
    EXPECT_GT(name.x, picture.Max().x) << Describe(name);
    EXPECT_TRUE(Holds(OwnRect(*unit, *unit), Drawn(*reward, *unit)));
    Draw("achievement");
}

TEST_P(Looks, EveryStoryResultNamesItsDifficulty) {
    LaunchWithProgress(8, GetParam().Options());
    for (const auto& [stage, difficulty] : {std::pair(1, "Easy"), std::pair(9, "Normal")}) {
        StartStory(stage);
        Fight();
        AwaitResult();
        // The fight may end either way; whichever panel is up has to carry the mark.
        const std::string panel = game->Active(ResultRight + "StageClear") ? "StageClear" : "StageFailed";
        const std::string marks = ResultRight + panel + "/Stage_Label/";
        int shown = 0;
        // Active counts as 0 or 1, so the sum is the number of marks shown. Looking for the right
        // mark alone would miss a second one beside it.
        for (const std::string each : {"Easy", "Normal", "Hard", "Heroic", "Legendary"})
            shown += game->Active(marks + "Difficulty " + each);
        EXPECT_EQ(shown, 1) << "stage " << stage;
        EXPECT_TRUE(game->Active(marks + "Difficulty " + difficulty)) << "stage " << stage;
        DismissResultPopups();
        Draw(fmt::format("result_{}", stage));
        game->Tap(ResultLeft + "Home/Background_button");
        game->Until("MainUI");
        DismissLoginPopups();
    }
}

TEST_P(Looks, AnUpgradesConfirmationShowsItsPriceAndTheGoldToPayIt) {
    LaunchToLobby(GetParam().Options());
    // Enough for both prices, 900 and 1,000.
    Vor::Account->TotalGold = 2500;
    Vor::Account->GunInventory3["Viper"] = 1;
    Vor::Account->PlayerAdvances["Atk"] = 1;
    const std::pair<std::string, std::function<void(VorUpgradePopupUI&)>> pages[] = {
        {"gun", [](VorUpgradePopupUI& popup) { popup.ShowGunUpgradePopup("Viper", {}); }},
        {"ability", [](VorUpgradePopupUI& popup) { popup.ShowAdvanceUpgradePopup("Atk", {}); }},
    };
    // Both popups answer to the same paths, so the first is closed before the second is opened and
    // read.
    for (const auto& [page, show] : pages) {
        show(*Vor::UIManager->AddLayer<VorUpgradePopupUI>(VorUpgradePopupUI::LayerName));
        game->Wait(1);
        EXPECT_EQ(game->TextOf("Upgrade_Popup/Button/Confirm/Icon_Gold/Gold_Label"), page == "gun" ? "900" : "1,000");
        EXPECT_EQ(game->TextOf("Upgrade_Popup/Anchor_Right/Gold/Label"), KestLib::KExtenstion::ToCommaString(2500));
        Draw("upgrade_" + page);
        game->Back();
        game->Wait(1);
    }
}

TEST_P(Looks, TheLobbysHeroesBesideTheChosenOneStandFurtherBackAndHigher) {
    LaunchToLobby(GetParam().Options());
    game->Dev("GetAllChar");
    game->Wait(2);
    const Ref<SceneObject> carousel = game->Get("MainUI/Anchor_Right/Character_Model/ModelBase/Slider");
    ASSERT_GE(carousel->Children().size(), 3);
    const auto feet = [](const Ref<SceneObject>& hero) { return WidgetCamera::Current()->ToScreen(hero->Position()); };
    const auto byHeight = [&](const auto& a, const auto& b) { return feet(a).y < feet(b).y; };
    const std::vector<Ref<SceneObject>> heroes = carousel->Children();
    // The chosen hero is found by measurement, as the one whose feet are lowest on the screen; y
    // grows upwards here.
    const Ref<SceneObject> front = *std::ranges::min_element(heroes, byHeight);
    // Turns 25 canvas units into pixels: a screen 1080 high with a canvas 720 high gives 25 * 1080
    // / 720 = 37.5.
    const float lift = 25.f * Screen::Size().y / Canvas::Size().y;
    for (const Ref<SceneObject>& hero : heroes) {
        if (hero != front) EXPECT_GT(feet(hero).y, feet(front).y + lift) << hero->Name();
    }
    Draw("lobby");
}

// The shape's name becomes the last part of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(On, Looks,
                         testing::Values(ScreenShape{"Wide", 1280, 720, 0}, ScreenShape{"Tablet", 1024, 768, 0},
                                         ScreenShape{"Phone", 2340, 1080, 90}),
                         [](const auto& each) { return each.param.name; });

} // namespace
} // namespace Vorlane

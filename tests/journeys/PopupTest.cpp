/*
 * Checks popups in the running game: how they stack with other layers, when their callbacks run,
 * what they show and whether they fit the screen. The Popups tests start in the lobby, open a
 * popup through VorPopupUI, tap it by its path and compare the answers gathered in a log or a
 * vector. EveryPopup launches once for each Display instead and opens one kind after another. Most
 * steps wait a few tenths of a second first, because popups open and close over time.
 */
#include "app/VorString.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/touch/TouchArea.h"
#include "presentation/figure/VorPlayerSkins.h"
#include "stage/camera/CameraFovUtil.h"
#include "tests/journeys/Journey.h"
#include "ui/VorMainUI.h"
#include "ui/framework/VorUIManager.h"
#include "ui/play/VorPopupUI.h"

using namespace Flint;

namespace Vorlane {
namespace {

using testing::ElementsAre;

class Popups : public Journey {
protected:
    void SetUp() override { LaunchToLobby(); }

    // The layer on top is read when the callback runs, not when the note is made. That tells an
    // answer given while the popup is still there (\"over PopUp\") from one given after it has
    // closed (\"over MainUI\").
    Action Note(std::string what) {
        return [this, what] { mLog.push_back(what + " over " + game->TopLayer()); };
    }

    /// Once the popup has finished opening.
    void Tap(const std::string& path) {
        game->Wait(0.3f);
        game->Tap("PopUp/" + path);
    }

    std::vector<std::string> mLog;
};

TEST_F(Popups, LayersStackHideAndShowEachOther) {
    VorUIManager& ui = *Vor::UIManager;
    const auto lower = VorPopupUI::MsgBox("lower");
    const auto upper = VorPopupUI::MsgBox("upper");
    // The second popup lies two depths above the first.
    EXPECT_EQ(lower->Panel->Depth, 200);
    EXPECT_EQ(upper->Panel->Depth, 202);
    EXPECT_TRUE(game->Active("MainUI"));

    const auto screen = ui.AddLayer<VorUIBase>("TermsOfService");
    EXPECT_FALSE(game->Active("MainUI") || lower->Object().ActiveSelf());
    // The screen hides both popups, so this one closes unseen and is gone by the check below,
    // while the screen that goes back still has its fade to finish.
    upper->Close();
    game->Back();
    EXPECT_FALSE(upper) << "a hidden layer goes without its fade";
    // While it fades, the reference still holds but the manager no longer counts the layer as
    // valid. What it covered is already showing again.
    EXPECT_TRUE(screen && !ui.IsValid(screen));
    EXPECT_TRUE(game->Active("MainUI") && lower->Object().ActiveSelf());
    EXPECT_FALSE(game->Active("Hud"));

    ui.CloseOpenLayers(nullptr, /*immediate=*/false);
    // Gives the fades time to end; only then do the references turn false.
    game->Wait(0.3f);
    EXPECT_FALSE(screen || lower);
    EXPECT_EQ(game->TopLayer(), "MainUI");
}

TEST_F(Popups, TheBlockerTakesTouchesAndSpeaksUpLate) {
    constexpr std::string_view Loading = "/Widgetry/TopMostLayer/Waiting/Loading";
    Vor::UIManager->BlockUI(-150);
    game->Wait(1.8f);
    // Even when the message is asked for at once, it is still missing a frame later and appears
    // within the next 0.3 seconds.
    Vor::UIManager->BlockUI(0, /*showMsgImmediately=*/true);
    game->Step();
    EXPECT_FALSE(game->Active(Loading));
    game->Wait(0.3f);
    EXPECT_TRUE(game->Active(Loading));
    EXPECT_THROW(game->Tap("MainUI/Anchor_Right/System/Setting"), DriveError);
    Vor::UIManager->UnblockUI();
    // One UnblockUI undoes both calls of BlockUI, so they are not counted. A tap that was still
    // blocked would throw, as the one above does.
    game->Tap("MainUI/Anchor_Right/Button_Harrowgate");
}

TEST_F(Popups, AQuestionIsAnsweredExactlyOnce) {
    const auto popup = VorPopupUI::YesNo("?", Note("yes"), Note("no"));
    Tap("YesNo/Button/OK/Button");
    // The popup is still closing here. These taps go to its objects directly and must add nothing
    // to the log.
    for (const char* again : {"YesNo/Button/OK/Button", "YesNo/Button/Cancel/Button"})
        game->Tap(*popup->Object().Find(again));

    VorPopupUI::YesNo("?", Note("yes"), Note("no"), /*callbackAfterClose=*/true, "SURE");
    game->Wait(0.3f);
    EXPECT_EQ(game->TextOf("PopUp/YesNo/Button/OK/Label"), "SURE");
    EXPECT_EQ(game->TextOf("PopUp/YesNo/Button/Cancel/Label"), Vor::String->Get("Common_Cancel"));
    // This point lies beside the buttons, and touching it answers no. As the callback waits for
    // the close, the note finds the lobby on top.
    game->TapAt({20, 20});
    EXPECT_THAT(mLog, ElementsAre("yes over PopUp", "no over MainUI"));
}

TEST_F(Popups, ARevivalMustBeAnsweredAndPaidFor) {
    std::vector<RevivalResult> answers;
    // One gold short of the price, then exactly enough. With 499 the OK button leaves the popup
    // open, so Cancel has to answer; with 500 OK is the answer.
    for (const int gold : {499, 500}) {
        VorPopupUI::Show(PopupType::Revival)->SetRevival(500, gold, [&](RevivalResult answer) {
            answers.push_back(answer);
        });
        game->Wait(0.3f);
        // The back key must not close the question, or the tap after it would find no button.
        game->Back();
        Tap("Revival/Button/OK/Button");
        if (game->TopLayer() == "PopUp") Tap("Revival/Button/Cancel/Button");
    }
    EXPECT_THAT(answers, ElementsAre(RevivalResult::Nope, RevivalResult::ByGold));
}

TEST_F(Popups, OnlyAnOwnedLivingHeroCanGoOn) {
    Vor::Account->ShapeInventory = {"PC_Male", "PC_Female", "PC_Blossom", "PC_Mafia"};
    const auto ask = [&](std::vector<std::string> used) {
        VorPopupUI::Show(PopupType::Continue)
            ->SetContinue(std::move(used), VorPlayerSkins(), "PC_Male",
                          [&](const std::string& shapeId) { mLog.push_back(shapeId); });
    };
    const auto hero = [](int index) { return fmt::format("Continue/Base/Icon{}/SkinButton_Vert/", index); };

    ask({"PC_Male"});
    // Neither of these two taps may move the selection away from icon 1.
    Tap(hero(0) + "Background");
    Tap(hero(2) + "Background");
    EXPECT_TRUE(game->Active("PopUp/" + hero(1) + "Select"));
    Tap(hero(1) + "Background");
    Tap(hero(1) + "Slide_Skin/ScrollView/Grid/PC_Blossom");
    Tap("Continue/Button/OK/Button");

    // PC_Blossom is owned and not in this list, yet the answer is empty: having used PC_Female
    // rules out her other skin as well.
    ask({"PC_Male", "PC_Female", "PC_Mafia"});
    Tap("Continue/Button/OK/Button");
    EXPECT_THAT(mLog, ElementsAre("PC_Blossom", ""));
}

TEST_F(Popups, RewardsAndOffersHaveTheirWordsAndPictures) {
    const std::tuple<RewardType, const char*, const char*> rewards[] = {
        {RewardType::Gold, "1234", "1,234"},   {RewardType::SeasonGold, "5000", "5,000"},
        {RewardType::EventGold, "7", "7"},     {RewardType::BgAsset, "BG_Street", ""},
        {RewardType::Shop, "pc_bunny", "Pip"}, {RewardType::SeasonItem, "crown_2", "Silver"},
    };
    // The popups are not closed between rounds, so the path has to lead to the reward shown last.
    // The empty words of BG_Street match any text, which leaves that row checking only that the
    // label can be read.
    for (const auto& [type, value, words] : rewards) {
        VorPopupUI::Show(PopupType::Reward)->SetReward(type, value);
        EXPECT_THAT(game->TextOf("PopUp/Reward/Reward_Label"), testing::HasSubstr(words));
    }
    // Still the last row of the loop, crown_2.
    EXPECT_EQ(game->Get("PopUp/Reward/Icon/NotGold_Icon")->Get<Sprite>()->Name, "Icon_Crown_Silver");

    for (const auto& row : Vor::GameData->StageVideoAds) {
        VorPopupUI::VideoAds(*row, {}, {});
        EXPECT_EQ(game->Get("PopUp/AdsVideo/Icon")->Get<Sprite>()->Name, row->icon);
    }

    using Prize = VorGameData::SeasonRewardT;
    // Of these three, the Normal prize must be left out. The Hard ones fill two rows, ranks 1 to 1
    // as \"1ST\" and 2 to 13 as \"2ND ~ 13TH\", and the third row stays hidden.
    Vor::GameData->SeasonRewardData = {std::make_shared<Prize>(StageDifficulty::Hard, 1, 1),
                                       std::make_shared<Prize>(StageDifficulty::Normal, 1, 1),
                                       std::make_shared<Prize>(StageDifficulty::Hard, 2, 13)};
    VorPopupUI::Show(PopupType::Ranking_Reward_List)->SetRankingRewardInfo(StageDifficulty::Hard);
    game->Step();
    EXPECT_EQ(game->TextOf("PopUp/Ranking_Reward_List/Reward_List_01/Rank"), "1ST");
    EXPECT_EQ(game->TextOf("PopUp/Ranking_Reward_List/Reward_List_02/Rank"), "2ND ~ 13TH");
    EXPECT_FALSE(game->Active("PopUp/Ranking_Reward_List/Reward_List_03"));
}

struct Display {
    const char* name;
    int width;
    int height;
    int cutOut;
    /// Of the canvas that the stage's widgets are laid out on.
    float uiHeight;
};

// GoogleTest finds this by the argument's type and prints the name instead of the bytes of the
// struct.
void PrintTo(const Display& display, std::ostream* out) {
    *out << display.name;
}

/// With VORLANE_PICTURES naming a folder, it draws each kind.
class EveryPopup : public Journey, public testing::WithParamInterface<Display> {};

TEST_P(EveryPopup, KeepsItsButtonsOnTheScreen) {
    DriverOptions options;
    options.Size = {GetParam().width, GetParam().height};
    options.CutOut = GetParam().cutOut;
    LaunchToLobby(options);
    // The canvas is at least 1280 wide, so a narrower shape makes it taller: 1024 by 768 gives 768
    // * 1280 / 1024 = 960, while both wide displays keep 720.
    EXPECT_FLOAT_EQ(CameraFovUtil::UIHeightPixel(), GetParam().uiHeight);
    const VorGameData::StageVideoAdsT& ad = *Vor::GameData->StageVideoAds.front();
    // Each kind comes with the call that fills it, or with an empty one where the words are
    // enough. A kind without a row here is not checked.
    const std::vector<std::pair<PopupType, std::function<void(VorPopupUI&)>>> kinds = {
        {PopupType::Message, [](auto&) {}},
        {PopupType::YesNo, [](auto&) {}},
        {PopupType::Clear_Condition, [](auto&) {}},
        {PopupType::Reward, [](auto& popup) { popup.SetReward(RewardType::Gold, "1234"); }},
        {PopupType::Reward_Ranking, [](auto&) {}},
        {PopupType::Ranking_Reward_List, [](auto& popup) { popup.SetRankingRewardInfo(StageDifficulty::Normal); }},
        {PopupType::PauseDialog, [](auto&) {}},
        {PopupType::AdsVideo, [&](auto& popup) { popup.SetVideoAdsInfo(ad); }},
        {PopupType::Attendance, [](auto&) {}},
        {PopupType::Revival, [](auto& popup) { popup.SetRevival(500, 800, [](auto) {}); }},
        {PopupType::Continue,
         [](auto& popup) { popup.SetContinue({"PC_Male"}, VorPlayerSkins(), "PC_Female", [](const auto&) {}); }},
        {PopupType::Attendance_Daily, [](auto& popup) { popup.SetDailyRewardGold(300, {}); }},
        {PopupType::ChallengeMode_AllClear, [](auto&) {}},
    };
    const Rect screen{0, 0, float(GetParam().width), float(GetParam().height)};
    for (const auto& [type, set] : kinds) {
        // The enumerator's name doubles as the name of the popup's child object below, so the two
        // have to be spelled alike.
        const std::string name = boost::describe::enum_to_string(type, "?");
        const auto popup = VorPopupUI::Show(type, "Two lines of words\nin the middle");
        set(*popup);
        game->Wait(0.6f);
        if (const char* folder = std::getenv("VORLANE_PICTURES"))
            game->Shot(fmt::format("{}/{}_{}.png", folder, GetParam().name, name));
        const auto areas = popup->Object().Find(name)->GetAllInChildren<TouchArea>();
        // Without this, a popup in which no area was found would pass the loop unchecked.
        EXPECT_FALSE(areas.empty()) << name;
        for (const auto& area : areas) {
            const Rect rect = area->ScreenRect();
            // The far corner is taken one pixel in: an area that ends at 1280 on a display 1280
            // wide is tested at 1279, its last pixel.
            EXPECT_TRUE(screen.Contains(rect.Min()) && screen.Contains(rect.Max() - Vec2(1)))
                << area->Object().Path() << " at " << rect.x << "," << rect.y;
        }
        // Clears the screen for the next kind.
        popup->Close(/*immediate=*/true);
        game->Wait(0.2f);
    }
}

// The names become part of the test names, so they must differ and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(On, EveryPopup,
                         testing::Values(Display{"Wide", 1280, 720, 0, 720}, Display{"Tablet", 1024, 768, 0, 960},
                                         Display{"CutOut", 1560, 720, 60, 720}),
                         [](const auto& each) { return each.param.name; });

} // namespace
} // namespace Vorlane

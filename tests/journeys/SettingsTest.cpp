/*
 * Walks through the settings screen in the running game: names, languages, sound, signing in and
 * out, credits and moving an account. Most tests open the screen with Open and press their way
 * through its pages, then compare labels, the account or the saved data. Where a restart or a
 * second device is needed, RunElsewhere plays a script on a data folder and returns its answers as
 * lines. FlakyServer stands in where replies must be altered or two games must share a server.
 */
#include "BuildSettings.h"
#include "app/VorString.h"
#include "app/model/PacketConst.h"
#include "app/model/Packets.h"
#include "app/platform/VorPlatform.h"
#include "app/storage/VorLocalData.h"
#include "app/storage/VorLocalDataSerializer.h"
#include "engine/core/Text.h"
#include "presentation/VorAssets.h"
#include "tests/journeys/FlakyServer.h"
#include "tests/journeys/Journey.h"
#include "ui/VorSettingUI.h"
#include "ui/framework/VorUIManager.h"

using namespace Flint;

namespace Vorlane {
namespace {

using testing::Contains;

const std::string Main = "Setting/Setting/";
// Steps for a game that opens with the daily reward, which has to be taken before the lobby can be
// used. The text ends with a line break, so further steps can be appended directly.
const std::string TakeDailyReward = R"(
    until PopUp/Attendance_Daily/Reward_Box
    wait 0.5
    tap PopUp/Attendance_Daily/Reward_Box/Icon
    wait 2
    tap PopUp/Attendance_Daily/Get_Reward/Slide/Get_Button/Button
    wait 2
)";

class Settings : public Journey {
protected:
    void Open(DriverOptions options = {}) {
        LaunchToLobby(std::move(options));
        Press("MainUI/Anchor_Right/System/Setting");
    }
    void Enter(const std::string& page, std::string text) {
        game->Tap(page + "/Text_Box/Text_Label");
        game->Type(std::move(text));
        game->Tap(page + "/Button");
    }
    // Also closes the message and waits, so that the next press meets the screen below it.
    std::string TakeMessage() {
        game->Until("PopUp/Message");
        std::string message = game->TextOf("PopUp/Message/Label");
        game->Back();
        game->Wait(0.5f);
        return message;
    }
};

TEST_F(Settings, TheNamePlateOffersOneRename) {
    const std::string plate = "MainUI/Anchor_Right/Character_Model/Background_ID";
    LaunchToLobby();
    Press(plate);
    // The forbidden word is found inside the name and in capitals. The refusal does not use up the
    // rename, as the next try shows.
    Enter("Setting/Change_Name", "The ADMIN");
    EXPECT_EQ(TakeMessage(), Vor::String->Get("Rename_FobbidenName"));

    // Brackets are dropped, the two spaces become one and the last one is cut, which leaves
    // \"Night Owl\".
    Enter("Setting/Change_Name", "[Night]  Owl ");
    game->Wait(1);
    EXPECT_EQ(game->TopLayer(), "MainUI");
    EXPECT_EQ(game->TextOf(plate + "/Label"), "Night Owl");
    // With the rename spent, the plate opens nothing.
    Press(plate);
    EXPECT_EQ(game->TopLayer(), "MainUI");
}

TEST_F(Settings, ARenameCountsAfterTheScreenHasClosed) {
    Open();
    Press(Main + "Change_Name");
    Enter("Setting/Change_Name", "Late");
    // The screen goes before the rename has been answered, so the new name must reach the account
    // without it.
    Vor::UIManager->TopLayer()->Close(/*immediate=*/true);
    game->Settle();
    EXPECT_EQ(Vor::Account->UserInfo.Name, "Late");
}

TEST_F(Settings, ForbiddenWordsAreSplitAtEitherLineEnd) {
    Launch().Step();
    // A carriage return left on \"alpha\" would keep it from matching. The empty lines must not
    // become words, since an empty word is part of every name and would forbid \"delta\" too.
    Vor::Assets->FobbidenWords.Text = "alpha\r\nbeta\n\r\n\ngamma";
    for (const char* name : {"xAlphax", "BETA", "gamma"})
        EXPECT_TRUE(VorSettingUI::CheckFobbidenWords(name)) << name;
    EXPECT_FALSE(VorSettingUI::CheckFobbidenWords("delta"));
}

TEST_F(Settings, ALanguageReTextsTheOpenScreensAndLeadsTheList) {
    const std::string list = "Setting/Select_Language/ScrollView/Grid";
    Open();
    Press(Main + "Language");
    Press(list + "/JPN");
    // Choosing a language leads back to the main page, and both this screen and the lobby beneath
    // it have changed their words without being reopened.
    EXPECT_EQ(game->TextOf(Main + "BGM/Label"), "音楽");
    EXPECT_EQ(game->TextOf("MainUI/Anchor_Left/Shop/Label"), Vor::String->GetForLang("Lobby_Shop", "JPN"));

    Press(Main + "Language");
    std::vector<std::string> order;
    for (const Ref<SceneObject>& item : game->Get(list)->Children())
        if (item->ActiveSelf()) order.push_back(item->Name());
    // The chosen language moves to the front, before the other two.
    EXPECT_THAT(order, testing::ElementsAre("JPN", "ENG", "KOR"));
}

TEST_F(Settings, TheSoundSwitchesAreKeptOverARestart) {
    Open();
    Press(Main + "BGM/Label");
    game->Back();
    game->Wait(1);
    // The server stops before another process opens the same data folder.
    game->StopServer();
    const auto answers = RunElsewhere(game->DataDir(), TakeDailyReward + R"(
        tap MainUI/Anchor_Right/System/Setting
        wait 0.5
        active Setting/Setting/BGM/CheckBox/Icon_Check
        active Setting/Setting/Sound_Effect/CheckBox/Icon_Check)");
    // The steps before give answers of their own, so only the last two count: music off, effects
    // still on. The size is asserted first because end() - 2 needs two elements.
    ASSERT_GE(answers.size(), 2u);
    EXPECT_THAT(std::vector(answers.end() - 2, answers.end()), testing::ElementsAre("ok false", "ok true"));
}

TEST_F(Settings, SigningOutIsRememberedAndSigningInBindsAgain) {
    Open();
    const std::string accountId = Vor::Account->Id;
    // The button shows the present state, so pressing On signs out and pressing Off signs in.
    Press(Main + "Google/On");
    EXPECT_FALSE(Vor::Platform->IsLogin());
    // Loaded afresh from storage, so this sees what the next start would see.
    EXPECT_TRUE(VorLocalDataSerializer::Load()->LastPlatformLoginFailed);

    Press(Main + "Google/Off");
    EXPECT_TRUE(game->Active(Main + "Google/On"));
    EXPECT_EQ(game->TopLayer(), "Setting");
    EXPECT_FALSE(VorLocalDataSerializer::Load()->LastPlatformLoginFailed);
    EXPECT_EQ(Vor::Account->Id, accountId);
}

TEST_F(Settings, AFailedLoginAfterABindLeavesTheButtonUsable) {
    FlakyServer server;
    Open({{.Server = server.Address()}});
    Press(Main + "Google/On");
    // From here on every request is refused, while signing in to the platform itself still works.
    // It is set after the sign-out, which needs a working server.
    server.SetTamper([](const FlakyServer::Request&, FlakyServer::Reply& reply) {
        reply = {.status = 400, .headers = {{PacketConst::HeaderErrorNum, std::to_string(int(E_Bind::LoginRequired))}}};
    });
    Press(Main + "Google/Off");
    game->Wait(1);
    // The number of messages is not fixed, so they are taken until none is left.
    while (game->TopLayer() == "PopUp")
        TakeMessage();

    // The platform is signed in although the server refused, so the button must show On and still
    // sign out.
    ASSERT_TRUE(Vor::Platform->IsLogin());
    Press(Main + "Google/On");
    EXPECT_FALSE(Vor::Platform->IsLogin());
}

TEST_F(Settings, TheCreditsAndTheFanPageEarnTheirFlags) {
    Open();
    Press(Main + "Credit");
    EXPECT_TRUE(Vor::Account->AchieveMeasure.HaveFlag(AchievementCondition::SeeCredit));
    Press("Credit/Anchor_Left/Navigation/Back");
    Press(Main + "FanPage");
    EXPECT_THAT(game->OpenedUrls(), testing::ElementsAre(BuildSettings::FanPage));
    EXPECT_TRUE(Vor::Account->AchieveMeasure.HaveFlag(AchievementCondition::FBLike));
}

TEST_F(Settings, ACodeMovesTheAccountToAnotherDevice) {
    FlakyServer server;
    Open({{.Server = server.Address()}});
    // Gives this account an amount of gold that a newcomer would not have, which the last check
    // relies on.
    game->Dev("AddGold");
    Press(Main + "Link_Device");
    Press("Setting/DeviceLink/Buttons/RequestButton");
    const std::string message = TakeMessage();
    // The code stands between the first ] and the last [. In \"[ff0000]AB12[-]\" it starts at 8
    // and the last [ is at 12, which gives the four characters AB12. It is typed in small letters,
    // so entering it must not depend on case.
    const size_t start = message.find(']') + 1;
    const std::string code = Text::Lower(message.substr(start, message.rfind('[') - start));

    const TemporaryFolder otherDevice;
    // The other device has its own folder and seed but the same server. Its first run makes a
    // newcomer's account, and the second enters the code on it.
    const std::vector<std::string> options = {"--server", server.Address(), "--seed", "2"};
    // The guide lets a newcomer go nowhere but to the story.
    RunElsewhere(otherDevice.Path(), TakeDailyReward + "tap MainUI/Anchor_Left/StoryMode\nwait 1", options);
    const std::string script = fmt::format(R"(
        until MainUI
        wait 1
        tap MainUI/Anchor_Right/System/Setting
        tap Setting/Setting/Link_Device
        tap Setting/DeviceLink/Buttons/EnterButton
        tap Setting/DeviceLink/EnterCode/Text_Box/Text_Label
        type {}
        tap Setting/DeviceLink/EnterCode/Button
        until PopUp/Message
        text PopUp/Message/Label
        text MainUI/Anchor_Left/Gold/Label)",
                                           code);
    const auto answers = RunElsewhere(otherDevice.Path(), script, options);
    EXPECT_THAT(answers, Contains("ok " + Vor::String->Get("DeviceLink_Success")));
    // The gold shown there must equal the gold shown here, which proves that the account itself
    // has moved.
    EXPECT_THAT(answers, Contains("ok " + game->TextOf("MainUI/Anchor_Left/Gold/Label")));
}

} // namespace
} // namespace Vorlane

/*
 * Drives the lobby as a player would, with taps, touches and the back key, and compares the screen
 * with the account, the local data, the sounds and the requests behind it. A test starts at the
 * logo with Launch, often going on through OpenDailyReward, or in the lobby itself with
 * LaunchToLobby; both fill the fixture's one game, on which the later steps act. Most effects need
 * game time, so a wait stands between an action and its check. The tests of light draw the same
 * moment twice, with and without a hero, and compare pixels.
 */
#include "app/VorString.h"
#include "app/dev/VorDevSwitches.h"
#include "app/model/PacketConst.h"
#include "app/net/VorOfflineServer.h"
#include "app/storage/VorLocalData.h"
#include "combat/enemies/VorEnemy.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/Misses.h"
#include "engine/host/services/LocalAdService.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/Templates.h"
#include "foundation/KExtenstion.h"
#include "foundation/KRandom.h"
#include "presentation/audio/VorSound.h"
#include "presentation/figure/VorGunMesh.h"
#include "presentation/viewer/VorModelViewer.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"
#include "stage/spawning/VorSpawnList.h"
#include "tests/journeys/FlakyServer.h"
#include "tests/journeys/Journey.h"
#include "ui/VorMainUI.h"
#include "ui/VorTermsOfServiceUI.h"
#include "ui/framework/VorUIManager.h"

#include <atomic>
#include <numeric>
#include <span>

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Viewer and Slide end in a slash, so that a child's name can be appended directly; GoldLabel is a
// complete path.
const std::string Viewer = "MainUI/Anchor_Right/Character_Model/";
const std::string Slide = "PopUp/Attendance_Daily/Get_Reward/Slide/";
const std::string GoldLabel = "MainUI/Anchor_Left/Gold/Label";

bool Plays(std::string_view group) {
    return !AudioManager::Get().VoicesOf(group).empty();
}

/// Switches off what the objects draw for as long as it lives.
class Hidden {
public:
    explicit Hidden(std::span<const Ref<SceneObject>> objects) {
        for (const Ref<SceneObject>& object : objects) {
            for (const Ref<Renderer>& renderer : object->GetAllInChildren<Renderer>()) {
                // Renderers that were already off are left out, or the destructor would switch on
                // something that the game itself had hidden.
                if (renderer->Enabled()) mRenderers.push_back(renderer);
            }
        }
        for (const Ref<Renderer>& renderer : mRenderers)
            renderer->SetEnabled(false);
    }
    ~Hidden() {
        for (const Ref<Renderer>& renderer : mRenderers)
            renderer->SetEnabled(true);
    }
    // A copy would switch the renderers back on at its own end, while the first object should
    // still keep them off.
    Hidden(const Hidden&) = delete;
    Hidden& operator=(const Hidden&) = delete;

private:
    std::vector<Ref<Renderer>> mRenderers;
};

/// How bright the brightest hundredth of what a hero draws is, in levels of 255: the pixels by which the frame differs
/// from the same frame without him.
float Brightest(const Ref<SceneObject>& hero) {
    // Nothing steps the game between the two frames, so poses and effects stand still and the
    // hero's renderers are what differs.
    Display::DrawFrame();
    const Image with = Display::ReadPixels();
    Image without;
    {
        // The inner scope ends the hiding as soon as the second frame is read, so the hero is
        // visible again for whatever the caller draws next.
        const Hidden hidden({&hero, 1});
        Display::DrawFrame();
        without = Display::ReadPixels();
    }
    std::vector<float> levels;
    for (size_t i = 0; i < with.Pixels.size(); ++i) {
        const Color32 pixel = with.Pixels[i];
        // The level is the plain mean of the three channels: 200, 100 and 60 give 120. A pixel
        // that he paints in exactly the colour behind him does not count.
        if (pixel != without.Pixels[i]) levels.push_back((float(pixel.r) + float(pixel.g) + float(pixel.b)) / 3);
    }
    EXPECT_FALSE(levels.empty()) << hero->Name() << " draws nothing";
    // The added one keeps at least one pixel in the average: 40 levels give 0 + 1, and 350 give 3
    // + 1. Averaging a few pixels keeps a single glint from deciding the result.
    const auto top = levels.begin() + std::ssize(levels) / 100 + 1;
    // Sorts just the brightest ones to the front; the order of the rest does not matter to the
    // sum.
    std::ranges::partial_sort(levels, top, std::greater());
    return std::accumulate(levels.begin(), top, 0.f) / float(top - levels.begin());
}

/// The same with no fog in any light.
float BrightestWithoutHaze(const Ref<SceneObject>& hero) {
    std::vector<std::pair<SceneLighting*, Color>> fogs;
    RenderSystem::Get().Lights.ForEach([&](SceneLighting& lighting) {
        // The exchange clears the colour and hands back the old one in a single step. The lights
        // are remembered by address, which holds because the game is not stepped before the
        // colours are put back.
        fogs.emplace_back(&lighting, std::exchange(lighting.FogColor, Color::Clear()));
    });
    const float brightest = Brightest(hero);
    for (const auto& [lighting, fog] : fogs)
        lighting->FogColor = fog;
    return brightest;
}

// Steps that several tests share. They act on the running game, so a launch has to come first.
class Lobby : public Journey {
protected:
    /// From the logo to the opened daily reward; answers its gold.
    int OpenDailyReward() {
        game->Until("PopUp/Attendance_Daily/Reward_Box");
        game->Wait(0.5f);
        game->Tap("PopUp/Attendance_Daily/Reward_Box/Icon");
        game->Wait(2);
        EXPECT_GT(VorMainUI::DailyRewardGold, 0);
        EXPECT_EQ(game->TextOf(Slide + "Gold/Gold_Label"), KExtenstion::ToCommaString(VorMainUI::DailyRewardGold));
        // Opening the box does not yet pay: callers add this amount to the account's total to get
        // what it must hold once the reward is claimed.
        return VorMainUI::DailyRewardGold;
    }

    void Turn(std::string_view arrow) {
        game->Tap(Viewer + std::string(arrow));
        game->Wait(0.5f);
    }

    /// Whoever stands nearest to the camera.
    VorPlayer& Foremost() {
        const auto heroes = game->Get(Viewer + "ModelBase")->GetAllInChildren<VorPlayer>();
        // Nearest means the smallest z. The result is dereferenced at once, so at least one hero
        // must stand under ModelBase. Callers ask again after each turn, because another hero is
        // then in front.
        return **std::ranges::min_element(heroes, {}, [](const auto& hero) { return hero->Position().z; });
    }
};

TEST_F(Lobby, FromAnEmptyFolderToTheLobbyAndOutAgain) {
    // A folder of the test's own, so that a second process can be pointed at the same data at the
    // end.
    const TemporaryFolder folder;
    DriverOptions options;
    options.DataDir = folder.Path();
    Launch(options).Wait(2.2f);
    EXPECT_EQ(game->TopLayer(), "Logo");
    EXPECT_FALSE(game->Active("MainUI"));
    // A new player's first lesson leads away into the first stage; this player has been taught.
    Shortcuts::AfterTheGuide(*game);

    const int gold = Vor::Account->TotalGold + OpenDailyReward();
    game->Tap(Slide + "Get_Button/Button");
    DismissLoginPopups();
    EXPECT_EQ(Vor::Account->TotalGold, gold);
    EXPECT_TRUE(Plays("Sound_BGM_Title"));
    EXPECT_FALSE(Plays("Sound_UI_Score_Calculate"));

    Turn("Button_Arrow_L");
    EXPECT_EQ(Foremost().ShapeId(), "PC_Mafia");
    // A locked hero can be looked at but does not become the remembered choice: the recent shape
    // stays PC_Male while PC_Mafia stands in front.
    EXPECT_TRUE(game->Active(Viewer + "Lock"));
    EXPECT_EQ(Vor::LocalData->RecentShapeId, "PC_Male");
    Turn("Button_Arrow_R");
    EXPECT_EQ(game->TextOf(Viewer + "Background_ID/Character_ID"), Vor::String->ShapeName(Foremost().ShapeId()));
    EXPECT_FALSE(game->Active(Viewer + "Lock"));

    // The bone's place is taken before the touch. Soon after it the gun hand must be more than 40
    // units away, which shows that the touch set off a movement.
    const Vec3 resting = Foremost().RightGunBone->Position();
    game->Tap(Viewer + "Touchpad");
    game->Wait(0.2f);
    EXPECT_GT(glm::distance(Foremost().RightGunBone->Position(), resting), 40);

    game->Back();
    game->Wait(0.5f);
    game->Tap("PopUp/YesNo/Button/OK/Button");
    EXPECT_TRUE(game->HasQuit());

    game->StopServer();
    // The other process shares no memory with this one, so it can show the same gold in its label
    // only if the claim was really stored.
    EXPECT_THAT(RunElsewhere(folder.Path(), "until MainUI\ntext " + GoldLabel),
                Contains("ok " + KExtenstion::ToCommaString(gold)));
}

TEST_F(Lobby, AVideoWatchedToItsEndDoublesTheDailyReward) {
    Launch();
    const int reward = OpenDailyReward();
    const int before = Vor::Account->TotalGold;

    // First the video is broken off after a second. That brings a message and no gold, and the
    // offer must stay open for a second try.
    game->Tap(Slide + "Ad_Video_Button/Button");
    game->Wait(1);
    game->Tap("/Widgetry/Ad/Skip");
    game->Until("PopUp/Message");
    game->Back();
    game->Wait(0.5f);

    game->Tap(Slide + "Ad_Video_Button/Button");
    // The wait is allowed three seconds more than the video lasts, so that its end and the reply
    // fit in.
    game->Until(Slide + "Close_Button", AdCard::Duration + 3);
    game->Wait(3);
    EXPECT_EQ(game->TextOf(Slide + "Gold/AdsGold_Label"), "+ " + KExtenstion::ToCommaString(reward));
    game->Tap(Slide + "Close_Button/Button");
    // The single reward and the one for the video arrive together: with 1000 before and a reward
    // of 500, the label must read 2,000.
    EXPECT_EQ(game->TextOf(GoldLabel), KExtenstion::ToCommaString(before + 2 * reward));
}

TEST_F(Lobby, TheBackKeyOnTheLogoQuitsAtOnce) {
    Launch().Wait(1);
    ASSERT_EQ(game->TopLayer(), "Logo");
    // Unlike in the lobby, where the back key first brings up a question to confirm, here the game
    // quits without asking.
    game->Back();
    EXPECT_TRUE(game->HasQuit());
}

TEST_F(Lobby, AStartAfterAnotherInTheSameProcessBeginsAsTheFirstDid) {
    LaunchToLobby();
    // Drawn right after the first arrival in the lobby. The second start below draws at the same
    // point, so the two agree only if the generator is seeded anew and both starts use up equally
    // many numbers.
    const uint64_t draw = KRandom::RandUInt64();
    // This switch and the offline server are left behind on purpose: they are global, so they
    // outlive the game object unless the next start resets them.
    VorDevSwitches::NoSpawn = true;
    Vor::OfflineServer = std::make_shared<VorOfflineServer>();
    game.reset();

    // Before its login the game has only the small table of texts, and lets the templates' own words stand.
    Launch();
    EXPECT_FALSE(Vor::GameData);
    EXPECT_THAT(Misses::Take(), IsEmpty());
    Shortcuts::SkipToLobby(*game);
    EXPECT_EQ(KRandom::RandUInt64(), draw) << "the same seed gives the same game";
    StartStory(1);
    // An enemy can turn up only if the switch that forbids spawning was cleared by the second
    // start.
    game->Until("an enemy", [] { return !Vor::Stage->SpawnList().EnemyList().empty(); });
}

TEST_F(Lobby, TwoTapsOnGetInOneFrameClaimTheDailyRewardOnce) {
    FlakyServer server;
    // Atomic, because the server may call the tamper on a thread other than the test's.
    std::atomic<int> claims = 0;
    server.SetTamper(
        [&](const FlakyServer::Request& request, auto&) { claims += request.path.ends_with("DailyReward"); });
    // The tamper merely counts: a matching path adds one, and the reply is left as it is.
    DriverOptions options;
    options.Server = server.Address();
    Launch(options);
    const int gold = OpenDailyReward() + Vor::Account->TotalGold;
    const Vec2 get = game->CenterOf(*game->Get(Slide + "Get_Button/Button"));
    // No wait comes between these touches, so both taps reach the button before the game can react
    // to the first.
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended})
        game->Touch(phase, 0, get);
    game->Wait(1);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(Vor::Account->TotalGold, gold);
    // The tamper refers to the counter, which is declared after the server and so is destroyed
    // before it. Without this line a late request could write to a counter that is gone.
    server.SetTamper({});
}

TEST_F(Lobby, TheDailyGoldArrivesEvenWhenThePopupHasGone) {
    Launch();
    const int gold = OpenDailyReward() + Vor::Account->TotalGold;
    game->Tap(Slide + "Get_Button/Button");
    // The popup is taken away before its claim has been given time to finish, so the gold must not
    // depend on the popup still being there.
    Vor::UIManager->TopLayer()->Close(/*immediate=*/true);
    game->Wait(1);
    EXPECT_EQ(Vor::Account->TotalGold, gold);
}

TEST_F(Lobby, AFirstStartWithoutAServerSaysSoAndARetryWorks) {
    // The server goes away directly after the launch, before the login can get through.
    Launch().StopServer();
    game->Until("PopUp/Message");
    EXPECT_THAT(game->TextOf("PopUp/Message/Label"), testing::HasSubstr("cannot be reached"));
    game->Tap("PopUp/Texture");
    game->Until("PopUp/YesNo");
    // The server has to be back before the question is answered, since OK is what sets off the new
    // attempt.
    game->StartServer();
    game->Wait(0.5f);
    game->Tap("PopUp/YesNo/Button/OK/Button");
    game->Until("MainUI");
    // The shop's label has to match the table of texts, which shows that the retry loaded the
    // game's data and did not merely open the lobby.
    EXPECT_EQ(game->TextOf("MainUI/Anchor_Left/Shop/Label"), Vor::String->Get("Lobby_Shop"));
}

TEST_F(Lobby, TooOldAGameIsSentToTheStore) {
    constexpr std::string_view Attribute = "minClientVersion=\"";
    std::string sheet = Content::Read("datasheet/Combat.xml");
    // The digit goes in front of the number that is there, so a minimum of 1.2 would become 91.2,
    // more than this game has. The sheet must be replaced before the launch that reads it.
    Content::Add("datasheet/Combat.xml", sheet.insert(sheet.find(Attribute) + Attribute.size(), "9"));
    Launch().Until("PopUp/Message");
    EXPECT_EQ(game->TextOf("PopUp/Message/Label"), Vor::String->Get("System_ClientVersion"));
    game->Back();
    // These two waits bracket the moment of quitting: the store's page is open and the game still
    // runs 2.8 seconds after the message is dismissed, and by 3.2 seconds it has quit.
    game->Wait(2.8f);
    EXPECT_EQ(game->OpenedUrls().size(), 1u);
    EXPECT_FALSE(game->HasQuit());
    game->Wait(0.4f);
    EXPECT_TRUE(game->HasQuit());
}

TEST_F(Lobby, AnExpiredLoginOnAFirstStartSaysSoAndCloses) {
    FlakyServer server;
    // Every request gets this reply, so the login cannot succeed. The tamper captures nothing, so
    // it may stay in place until the server goes.
    server.SetTamper([](const auto&, FlakyServer::Reply& reply) {
        reply = {.status = 400,
                 .headers = {{PacketConst::HeaderErrorNum, std::to_string(PacketError::SessionExpired)}}};
    });
    DriverOptions options;
    options.Server = server.Address();
    Launch(options).Until("PopUp/Message");
    EXPECT_THAT(game->TextOf("PopUp/Message/Label"), testing::StartsWith("Your session has expired."));
    game->Back();
    game->Wait(0.5f);
    EXPECT_FALSE(game->HasQuit()) << "the player has a moment to read it";
    // Quitting therefore falls between half a second and one and a half seconds after the message
    // is dismissed.
    game->Wait(1);
    EXPECT_TRUE(game->HasQuit());
}

TEST_F(Lobby, ALockedModeSaysWhyAndTheGuideCanSilenceIt) {
    LaunchToLobby();
    LocalBitFlagsExt::Set(LocalBitFlags::Guide_RushMode, false);
    // While just the story is allowed, the tap on the rush is swallowed without a message. The
    // other button still opens its page, which is the one address counted below.
    Vor::MainUI->AllowedButton = LobbyUI::StoryMode;
    game->Tap("MainUI/Anchor_Left/RushMode");
    game->Tap("MainUI/Anchor_Right/Button_Tidemark");
    EXPECT_EQ(game->TopLayer(), "MainUI");
    EXPECT_EQ(game->OpenedUrls().size(), 1u);

    Vor::MainUI->AllowedButton = LobbyUI::None;
    // Asks the next start of the lobby to open the rush, which is still locked, so its reason
    // appears in place of the mode.
    Vor::MainUI->SetOpenUIOnLobby(LobbyUI::RushMode);
    Vor::MainUI->StartLobby(false);
    game->Step();
    EXPECT_EQ(game->TextOf("PopUp/Message/Label"), Vor::String->Guide("RushModeNotReady"));
    EXPECT_TRUE(Plays("Sound_UI_Button_Buzz"));
    // The request is good for one start: starting the lobby again leaves no message on top.
    Vor::MainUI->StartLobby(false);
    EXPECT_EQ(game->TopLayer(), "MainUI");
}

TEST_F(Lobby, AChosenSkinStandsInItsHerosPlaceAndIsRemembered) {
    LaunchToLobby();
    // Put into the inventory directly, without a purchase, and before the list of skins is opened,
    // so that the list has an entry to tap.
    Vor::Account->ShapeInventory.emplace_back("PC_Nightfall");
    game->Tap("MainUI/Anchor_Right/Skin/SkinButton/Background");
    game->Wait(0.3f);
    game->Tap("MainUI/Anchor_Right/Skin/SkinButton/Slide_Skin/ScrollView/Grid/PC_Nightfall");
    game->Wait(0.3f);
    EXPECT_EQ(Foremost().ShapeId(), "PC_Nightfall");
    EXPECT_EQ(Vor::LocalData->RecentShapeId, "PC_Nightfall");
    // The skin is remembered twice: as the recent shape, and under its base hero PC_Male as the
    // skin he wears.
    EXPECT_EQ(Vor::LocalData->RecentSkins.Get("PC_Male"), "PC_Nightfall");
}

TEST_F(Lobby, AFlickedHeroSpinsOnAndADraggedOneStops) {
    LaunchToLobby();
    const Vec2 pad = game->CenterOf(*game->Get(Viewer + "Touchpad"));
    for (const bool flicks : {true, false}) {
        const float start = Foremost().Rotation();
        game->Touch(TouchPhase::Began, 0, pad);
        game->Touch(TouchPhase::Moved, 0, pad - Vec2(32, 0));
        // Both passes drag equally far; what differs is how long the finger rests before it lifts.
        // After 0.05 seconds the movement still counts as a flick, after 0.3 it does not.
        game->Wait(flicks ? 0.05f : 0.3f);
        game->Touch(TouchPhase::Ended, 0, pad - Vec2(32, 0));
        game->Wait(2);
        // Brings the difference into one turn, for a rotation that wraps: from 350 to 89 gives 89
        // - 350 + 360 = 99.
        const float turned = std::fmod(Foremost().Rotation() - start + 360, 360.f);
        // The drag alone turns him by about 9 degrees, and a flick carries him some 90 further.
        EXPECT_NEAR(turned, flicks ? 99 : 9, 2);
    }
}

TEST_F(Lobby, OnlyTheHeroesAtTheBackOfACarouselSinkIntoTheNight) {
    constexpr float FewLevels = 4;
    constexpr float Darker = 0.8f;
    LaunchToLobby();
    const auto standsAlone = [&](const std::string& viewer) {
        const Ref<SceneObject> hero = game->Get(viewer + "/ModelBase")->Children().at(0);
        // Taking the fog away must change almost nothing, which shows that a hero who stands alone
        // is not dimmed by it.
        EXPECT_NEAR(Brightest(hero), BrightestWithoutHaze(hero), FewLevels) << viewer;
    };
    // Each hero as he shows alone at his place, so that no other's edges count as his.
    const auto standsOnACarousel = [&](const std::string& viewer) {
        std::vector<Ref<SceneObject>> heroes = game->Get(viewer + "/ModelBase/Slider")->Children();
        // A failed assertion leaves this lambda but not the test, so the remaining screens are
        // still examined.
        ASSERT_GE(heroes.size(), 3) << viewer;
        // Sorted by depth, so that index 0 is the hero in front and the ones after it stand
        // further back.
        std::ranges::sort(heroes, {}, [](const Ref<SceneObject>& hero) { return hero->Position().z; });
        std::vector<float> brightest;
        for (size_t i = 0; i < heroes.size(); ++i) {
            std::vector<Ref<SceneObject>> others = heroes;
            others.erase(others.begin() + std::ptrdiff_t(i));
            const Hidden hidden(others);
            brightest.push_back(Brightest(heroes[i]));
            // Compared inside the loop, while the other heroes are still hidden, so that both
            // measurements see him under the same conditions.
            if (i == 0) EXPECT_NEAR(brightest[0], BrightestWithoutHaze(heroes[0]), FewLevels) << viewer;
        }
        // Those behind must stay below four fifths of the front one: if he reaches 200, they must
        // remain under 160.
        for (size_t i = 1; i < heroes.size(); ++i)
            EXPECT_LT(brightest[i], Darker * brightest[0]) << viewer << ": " << heroes[i]->Name();
    };

    // The lambda adds its own slash, so the one at the end of Viewer is cut off.
    standsOnACarousel(Viewer.substr(0, Viewer.size() - 1));
    game->Tap("MainUI/Anchor_Left/Shop");
    game->Wait(1);
    standsAlone("Shop/ModelViewer");
    game->Back();
    game->Wait(1);
    game->Tap("MainUI/Anchor_Right/Customize/Icon");
    game->Wait(1);
    standsAlone("Customize/Character_Model");
    game->Back();
    game->Wait(1);
    game->Tap("MainUI/Anchor_Left/Upgrade");
    game->Wait(1);
    standsOnACarousel("Upgrade/Character_Model");
}

TEST_F(Lobby, AViewerShowsOneModelAtATime) {
    LaunchToLobby();
    const Ref<SceneObject> base = Templates::Instantiate("Kit/ModelViewer", game->Get("MainUI"));
    VorModelViewer viewer(base);
    const Ref<VorPlayer> hero = viewer.SetPlayer("PC_Female", 1);
    // Asking for the same hero at the same level again must hand back the one who stands there,
    // not build another.
    EXPECT_EQ(viewer.SetPlayer("PC_Female", 1), hero);

    // Three models follow each other without a frame between them, so each is replaced before it
    // has properly appeared. The last one must win, with nothing left over.
    viewer.SetGun("Viper", 2, 1);
    viewer.SetEtcAsset("ETC/Shop_Gold", 1);
    viewer.SetGun("Revol", 3, -1);
    game->Wait(0.3f);
    // The reference turns false once its object is destroyed; the wait before it gives the removal
    // time to happen.
    EXPECT_FALSE(hero);
    EXPECT_THAT(viewer.ModelBase()->Children(), ElementsAre(Ref(viewer.CurrentGun()->Object())));
    EXPECT_EQ(viewer.CurrentGun()->Object().LocalPosition().x, 0);
    EXPECT_EQ(game->TextOf("MainUI/ModelViewer/Background_ID/Label"), Vor::String->GunName("Revol_Lv3"));

    // Set and cleared within one frame: the hero must not slip through and appear after the viewer
    // has been emptied.
    viewer.SetPlayer("PC_Bunny", 1);
    viewer.ClearPlayer();
    game->Wait(0.3f);
    EXPECT_THAT(viewer.ModelBase()->Children(), IsEmpty());
    EXPECT_EQ(game->TextOf("MainUI/ModelViewer/Background_ID/Character_ID"), Vor::String->ShapeName("PC_Bunny"))
        << "the plate keeps the name of the hero who left";
}

TEST_F(Lobby, TheTermsAreAnsweredOnce) {
    LaunchToLobby();
    std::vector<bool> answers;
    const auto terms = Vor::UIManager->AddLayer<VorTermsOfServiceUI>("TermsOfService");
    terms->Init([&](bool accepted) { answers.push_back(accepted); });
    EXPECT_FALSE(game->Active("MainUI"));
    game->Tap("TermsOfService/Bottom/Button/OK/Button");
    // Calls the handler directly, as a second press during closing would. The first answer has
    // been given, so this refusal must not reach the callback.
    terms->OnButton(false);
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_TRUE(game->Active("MainUI"));
}

TEST_F(Lobby, TheGreatBlastBoomsWithItsEffectAtTheSpeedItPlays) {
    constexpr float Frame = 1 / 60.f;
    LaunchToLobby();
    // At half speed the flash comes after twice the time. A boom timed by the clock instead of by
    // the effect would match at speed 1 and miss at the others.
    for (const float speed : {1.f, 0.7f, 0.5f}) {
        const Ref<SceneObject> blast = Templates::Instantiate("Effect/FXExplosion");
        blast->Get<ParticleSystem>()->SetPlaybackSpeed(speed);
        const Ref<ParticleSystem> flash = blast->Find("Finale/Flash")->Get<ParticleSystem>();
        std::optional<float> flashed, boomed;
        // Gives up after 180 frames, three seconds, so that a missing flash or boom fails the
        // assertion below instead of looping forever.
        for (int frame = 0; frame < 180 && !(flashed && boomed); ++frame) {
            game->Wait(Frame);
            if (!flashed && !flash->Particles().empty()) flashed = float(frame) * Frame;
            // The blast has no audio source until its boom starts, so the first frame that finds
            // one marks the sound.
            if (!boomed && blast->Get<AudioSource>()) boomed = float(frame) * Frame;
        }
        ASSERT_TRUE(flashed && boomed) << "at speed " << speed;
        EXPECT_NEAR(*boomed, *flashed, 2 * Frame) << "the boom keeps with the great blast at speed " << speed;
        const Ref<AudioSource> boom = blast->Get<AudioSource>();
        EXPECT_TRUE(boom->IsPlaying());
        // The slower effect delays the boom but must not stretch it: its pitch stays within a
        // tenth of normal.
        EXPECT_NEAR(boom->Pitch, 1, 0.1f);
        blast->Destroy();
    }
}

TEST_F(Lobby, SoundsFollowTheSwitchesAndBulletTime) {
    LaunchToLobby();
    const VorAudioAsset shot = VorAudioAsset::Load("GunShot/Sound_GunShot_Glock");
    VorSound::UseBulletSound = true;
    shot.Play();
    // Stop does not cut off the bullet-time variant, which the next check still finds sounding.
    shot.Stop();
    EXPECT_TRUE(Plays("Sound_GunShot_Glock_Bullet"));
    EXPECT_FALSE(Plays("Sound_GunShot_Glock"));

    std::optional<VorAudioAsset::Instance> instance;
    LocalBitFlagsExt::Set(LocalBitFlags::NoSound, true);
    shot.Play(instance);
    // With sound effects off, nothing is started and the caller's instance stays empty.
    EXPECT_FALSE(instance);
    BgmAudio& music = Vor::MainUI->LobbyBgm();
    // Music and shot are silenced first, so that the count of zero below speaks for the effects
    // alone.
    music.Stop();
    AudioManager::Get().StopAll(shot.GetSoundName());
    std::vector<Ref<SceneObject>> effects;
    for (const std::string& path : Templates::List("Effect"))
        effects.push_back(Templates::Instantiate(path));
    // Long enough for sounds that an effect starts late, such as the boom of the great blast.
    game->Wait(3);
    EXPECT_EQ(AudioManager::Get().PlayingCount(), 0) << "no effect makes a sound while sound effects are off";
    std::ranges::for_each(effects, [](const Ref<SceneObject>& effect) { effect->Destroy(); });

    // The fade would end after one second. The music is started again at once and checked after
    // two, when a fade left running would already have stopped it.
    music.FadeAndStop(1);
    music.Start();
    game->Wait(2);
    EXPECT_EQ(AudioManager::Get().VoicesOf("Sound_BGM_Title").size(), 1u) << "the old fade must not stop the new start";
    LocalBitFlagsExt::Set(LocalBitFlags::NoBgm, true);
    // Stopped first, so that silence afterwards proves that Start obeys the switch.
    music.Stop();
    music.Start();
    EXPECT_FALSE(Plays("Sound_BGM_Title"));
}

} // namespace
} // namespace Vorlane

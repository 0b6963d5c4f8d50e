/*
 * Plays the rush stages' set pieces (bullet time, the vehicle, the hostage rescue and the duel)
 * and checks both their course and that they hand the camera, sound and HUD back. Small predicates
 * read the current step from the global stage and camera, and the tests pass them to two ways of
 * waiting: one lets a bot play on, the other lets time pass without input, so that mistakes
 * happen. Starting a fight fills in a known number of hearts, against which losses are counted.
 * Parameterised tests at the end repeat the same interruptions at many different moments.
 */
#include "tests/journeys/Journey.h"

#include "app/dev/VorDevSwitches.h"
#include "combat/VorCivilian.h"
#include "combat/bosses/VorBossAPCEnemy.h"
#include "combat/bosses/VorBossAgentEnemy.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "combat/bullet_time/VorBulletTimeCamera.h"
#include "combat/bullet_time/VorBulletTimePP.h"
#include "combat/timed_actions/modules/ConfrontModule.h"
#include "combat/timed_actions/modules/DefenseModule.h"
#include "combat/timed_actions/modules/FinalBlowModule.h"
#include "combat/timed_actions/modules/HostageModule.h"
#include "combat/timed_actions/modules/OffenseModule.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioManager.h"
#include "engine/host/Screen.h"
#include "engine/render/Display.h"
#include "foundation/KExtenstion.h"
#include "presentation/audio/VorSound.h"
#include "presentation/background/VorBackground.h"
#include "presentation/background/VorBgBase.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/VorStageStat.h"
#include "stage/camera/CameraFovUtil.h"
#include "stage/camera/CameraLerper.h"
#include "stage/camera/VorStageCamera.h"
#include "stage/controls/VorDodge.h"
#include "stage/player/VorPlayer.h"
#include "stage/script/VorStageCommand.h"
#include "stage/spawning/VorSpawner.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using namespace testing;
using HostageModule = VorHostageAction::HostageModule;
using ConfrontModule = VorGunfuAction::ConfrontModule;
using OffenseModule = VorGunfuAction::OffenseModule;
using DefenseModule = VorGunfuAction::DefenseModule;
using FinalBlowModule = VorGunfuAction::FinalBlowModule;

/// By the number of its stage in the rush.
enum class Fight { Crowd = 1, Rescue = 3, Vehicle = 4, Rival = 5 };

// Set on the player at each start, so that losses can be written as Hearts minus a number
// whichever hero is playing.
constexpr int Hearts = 5;

// Gives null both when no timed action is under way and when its current module is of another
// type, so callers need not tell the two apart.
template <class Module>
std::shared_ptr<Module> Running() {
    const auto action = Vor::Stage->TimeAction();
    return action ? std::dynamic_pointer_cast<Module>(action->CurrentModule()) : nullptr;
}

// A plain function without arguments, so that one instance per module can be stored in a table or
// handed over as a moment to wait for.
template <class Module>
bool Runs() {
    return Running<Module>() != nullptr;
}

// The step is a template argument for the same reason: At<BulletStep::Replay> is itself a function
// that can be passed around. It needs a stage to exist.
template <BulletStep step>
bool At() {
    return Vor::Stage->BulletTime().Step() == step;
}

bool InTimedAction() {
    return Vor::Stage->TimeAction() != nullptr;
}

// A zoom is told by the bullet camera being on the move, which counts during the replay alone.
bool InZoom() {
    return At<BulletStep::Replay>() && Vor::Camera->MainBulletCamera().Lerper().IsMoving();
}

// Cut scenes are recognised by the main camera standing still, whatever else is running.
bool InCutScene() {
    return !Vor::Camera->MainCamera()->Running();
}

// Also false when there is no boss, so waiting for the marks to go would end as well if the boss
// disappeared.
bool UnderMarks() {
    const auto boss = Vor::Stage->SpawnList().BossEnemy();
    return boss && boss->AttackCount() > 0;
}

// Needs a running timed action. With no ring left, at() throws instead of reading past the end.
VorShootAimPanel::AimTarget& FirstRing() {
    return *Vor::Stage->TimeAction()->AimPanel().AimList().at(0);
}

int HeartsLeft() {
    return Vor::Player->Stat().heart;
}

class Showpieces : public Journey {
protected:
    // The bot is held in an optional because it needs the game, which exists only once the launch
    // is done.
    void SetUp() override {
        LaunchToLobby();
        game->Dev("AddGold");
        bot.emplace(*game);
    }

    VorStage& Start(Fight fight, std::string shapeId = {}) {
        VorStage& stage = StartStage(StageId::Unpack(StageId::RushPackId(int(fight), StageDifficulty::Easy)), shapeId);
        // Comes after the stage has started, because the player whose hearts are set belongs to
        // it.
        Vor::Player->Stat().heart = Hearts;
        // Gives the crowd fight three enemies at once, so that tests can take the front of the
        // enemy list without waiting for a spawn.
        if (fight == Fight::Crowd) stage.Spawner().SpawnEnemies(std::vector(3, EnemyType::Speed));
        return stage;
    }

    /// The bot plays on until the moment has come, which must be before the stage ends.
    void PlayTo(const std::function<bool()>& moment) {
        bot->PlayUntil(moment, 100);
        // The bot also stops when the stage ends, so the moment is asked again. Waiting for the
        // end itself works too, since that moment then holds.
        if (!moment()) throw DriveError("the stage ended first");
    }

    // Nobody plays meanwhile: rings run out and attacks land. Tests about losing hearts use this
    // one, and PlayTo where the fight should go well.
    void Await(const std::function<bool()>& moment) { game->Until("the next step", moment); }

    // The hit comes from the first enemy in the list, so the list must not be empty.
    void Die() {
        Vor::Player->Stat().heart = 0;
        Vor::Stage->OnEnemyFire(*Vor::Stage->SpawnList().EnemyList().front());
        game->Until("PopUp");
        game->Wait(1);
    }

    // Compares the view with its resting state: camera pose, field of view and viewport, bullet
    // sound, heartbeat, and the overlays of the set pieces. Call it once any fade is over, or
    // leftovers of the fade will fail it.
    void ExpectPlainView() {
        const Camera& camera = *Vor::Camera->MainCamera();
        EXPECT_TRUE(camera.Running());
        EXPECT_LT(glm::distance(camera.Object().Position(), VorSceneData::ViewCameraPos), 0.001f);
        EXPECT_LT(AngleBetween(camera.Object().Forward(), VorSceneData::ViewCameraRot * Axis::Forward), 0.1f);
        EXPECT_FLOAT_EQ(camera.FieldOfView, CameraFovUtil::VertFov);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ(camera.Viewport, (Rect{0, 0, 1, 1}));
        EXPECT_EQ(camera.Target, nullptr);
        EXPECT_FALSE(VorSound::UseBulletSound);
        EXPECT_THAT(AudioManager::Get().VoicesOf("Sound_Heartbeat"), IsEmpty());
        for (const char* path :
             {"/Camera/SubCamera", "/Camera/PostProcess", "/Cinema_Bullet", "/Stage/Background/BulletBgCylinder",
              "Hud/SplitBar", "Hud/BulletTime", "Hud/BulletTime_Boss", "Hud/BulletTime_Icon", "Hud/RushMode_Mission"}) {
            EXPECT_FALSE(game->Active(path)) << path;
        }
        // Called from the lobby as well, where there may be no stage or background whose props
        // could be looked at.
        if (!Vor::Stage || !Vor::Stage->Background().Instance()) return;
        for (const Flint::Ref<SceneObject>& prop : Vor::Stage->Background().Instance()->Object().Children())
            EXPECT_TRUE(prop->ActiveSelf()) << "the prop " << prop->Name() << " is still hidden";
    }

    std::optional<Bot> bot;
};

TEST_F(Showpieces, BulletTimeRecordsKillsReplaysThemWithZoomsAndGivesEverythingBack) {
    VorStage& stage = Start(Fight::Crowd);
    game->Wait(0.8f);
    const auto witness = stage.SpawnList().EnemyList().front();
    // A drag that ends where it began must not set off bullet time.
    game->Drag(Bot::PointOnPlayer(), Bot::PointOnPlayer(), 0.2f);
    EXPECT_TRUE(At<BulletStep::None>());
    bot->BulletTime();
    ASSERT_TRUE(At<BulletStep::Enter>());
    EXPECT_TRUE(game->Active("Hud/BulletTime/CutScene_Character/Eye_PC_Male"));
    EXPECT_EQ(Vor::Player->Stat().bulletTimeCount, 0);

    // Enemies stand still during the opening, so the time read now must be unchanged when the
    // recording begins. After that it grows, as the enemy is taken further away from his shot.
    const float frozenAt = witness->TimeToShoot();
    Await(At<BulletStep::Bullet>);
    EXPECT_EQ(witness->TimeToShoot(), frozenAt);
    game->Wait(0.3f);
    EXPECT_GT(witness->TimeToShoot(), frozenAt) << "he is wound back";
    Display::DrawFrame();

    PlayTo(At<BulletStep::Replay>);
    // Remembered before the replay, which shows the kills again but must not count them a second
    // time.
    const int kills = stage.Stat().EnemyKill();
    ASSERT_GT(kills, 6);
    EXPECT_EQ(game->TextOf("Hud/Top_Info/Point/Point_Label"), "0");
    EXPECT_TRUE(game->Active("/Stage/Background/BulletBgCylinder"));

    int zooms = 0;
    std::set<std::string> chains;
    // Steps frame by frame and counts the starts of zooms, not their frames. exchange() yields the
    // previous state while storing the new one, so false, true, true, false, true gives two.
    for (bool zooming = false; At<BulletStep::Replay>(); game->Step()) {
        if (!std::exchange(zooming, InZoom()) && zooming) ++zooms;
        if (game->Active("Hud/ChainKill")) chains.insert(game->TextOf("Hud/ChainKill/ChainKill_Count/Count_Text"));
    }
    EXPECT_EQ(zooms, 2);
    EXPECT_GT(chains.size(), 4u) << "the kills are counted off as they are shown";
    EXPECT_EQ(stage.Stat().EnemyKill(), kills);

    // The label held at 0 during the replay shows the real points again once the fade has run out.
    game->Wait(VorBulletTime::BulletFadeDuration + 0.1f);
    ExpectPlainView();
    EXPECT_EQ(stage.Spawner().TimeRate(), 1);
    EXPECT_EQ(Vor::Player->Anim().Speed(), 1);
    EXPECT_EQ(game->TextOf("Hud/Top_Info/Point/Point_Label"), KExtenstion::ToCommaString(stage.Stat().Point()));
}

TEST_F(Showpieces, BulletTimeInWhichNothingHappensHasNoReplay) {
    // Set before the start so that no one new arrives. The three enemies that Start adds are then
    // removed by hand.
    VorDevSwitches::NoSpawn = true;
    Start(Fight::Crowd).Spawner().DespawnAll();
    bot->BulletTime();
    Await(At<BulletStep::Bullet>);
    // Waits for any change and then looks at the step reached, so that a replay, had one begun,
    // would fail the check instead of being waited out.
    Await(std::not_fn(At<BulletStep::Bullet>));
    EXPECT_TRUE(At<BulletStep::None>());
    game->Wait(1);
    ExpectPlainView();
}

TEST_F(Showpieces, TheVehicleHitsOnlyWhoeverStaysOnItsMarkAndCanBeDestroyed) {
    VorStage& stage = Start(Fight::Vehicle);
    const auto vehicle = stage.SpawnList().BossEnemy().As<VorBossAPCEnemy>();
    game->Wait(2);
    game->TapAt(Bot::AimAt(*vehicle).value());
    EXPECT_EQ(vehicle->CurrentHp(), vehicle->Data()->hp) << "it is still driving in";

    // The hero stays where he is through the first attack, which costs exactly one heart: 5 - 1 =
    // 4.
    Await(UnderMarks);
    Await(std::not_fn(UnderMarks));
    EXPECT_EQ(HeartsLeft(), Hearts - 1);
    EXPECT_LT(AngleBetween(vehicle->MuzzleBase->Forward(), Vor::Player->Position() - vehicle->Position()), 15);

    // Orders two marks at once. This time the hero moves, and the final heart count shows that
    // nothing more was lost in the whole fight.
    stage.Command().ExecuteCommand("attack=0/2");
    Await(UnderMarks);
    EXPECT_EQ(vehicle->AttackCount(), 2);
    bot->Dodge(/*upward=*/false);
    Await(std::not_fn(UnderMarks));
    EXPECT_EQ(stage.Dodge().OccupiedSpawnIndex(), 0);

    PlayTo([&] { return stage.IsFinished(); });
    EXPECT_EQ(stage.Stat().BossKill(), 1);
    EXPECT_EQ(stage.PlayLog().BulletTime, 1);
    EXPECT_EQ(HeartsLeft(), Hearts - 1);
}

TEST_F(Showpieces, TheRivalIsFoughtThroughAllFiveStepsAndBeaten) {
    VorStage& stage = Start(Fight::Rival);
    const auto rival = stage.SpawnList().BossEnemy();
    PlayTo(InTimedAction);
    // A copy, so the numbers remain usable however long the action itself lives.
    const VorGameData::RushGamePlayDataT tuning = stage.TimeAction()->GamePlayData();
    EXPECT_EQ(rival->CurrentHp(), tuning.bossHp);

    // Five modules with the cut scene between the second and the third. One frame is drawn in
    // each, so that rendering is exercised in every step.
    for (const auto step : {Runs<HostageModule>, Runs<ConfrontModule>, InCutScene, Runs<OffenseModule>,
                            Runs<DefenseModule>, Runs<FinalBlowModule>}) {
        PlayTo(step);
        Display::DrawFrame();
    }
    PlayTo(Runs<HostageModule>);
    // Arriving at the hostage step again means a full round is over. It has cost the rival the
    // hostage hit, the offense hit and one point more.
    EXPECT_EQ(rival->CurrentHp(), tuning.bossHp - tuning.hostageHit - tuning.offenseHit - 1);

    PlayTo([&] { return stage.IsFinished(); });
    EXPECT_EQ(stage.Stat().BossKill(), 1);
    EXPECT_EQ(HeartsLeft(), Hearts);
    game->Wait(2);
    ExpectPlainView();
}

TEST_F(Showpieces, MistakesInTheDuelCostHeartsAndARevivalStartsItAgain) {
    VorStage& stage = Start(Fight::Rival);
    PlayTo(InTimedAction);
    const int rivalHp = stage.SpawnList().BossEnemy()->CurrentHp();

    // Without any input the hostage step is lost, which costs the first heart: 5 - 1 = 4.
    Await(Runs<ConfrontModule>);
    EXPECT_EQ(HeartsLeft(), Hearts - 1);
    game->Wait(0.5f);
    // On a 1280 by 720 screen this is about 90 pixels from the centre, and the second touch about
    // 65. The first misses the ring and is ignored, while the second hits it too soon and costs a
    // heart.
    game->TapAt(Screen::Size() * Vec2(0.57f, 0.5f));
    EXPECT_EQ(stage.TimeAction()->AimPanel().AimCount(), 1) << "a touch beside the ring is nothing";
    game->TapAt(Screen::Size() * Vec2(0.5f, 0.59f));
    game->Wait(0.5f);
    EXPECT_EQ(HeartsLeft(), Hearts - 2) << "a touch on it was too early";

    Await(Runs<FinalBlowModule>);
    // With three attacks in the defense this is 5 - 2 - 3 = 0. The duel still reaches the final
    // blow, and the popup is awaited after that.
    EXPECT_EQ(HeartsLeft(), Hearts - 2 - DefenseModule::mAttackCount);
    game->Until("PopUp");
    game->Wait(1);
    // The rival is back at the health he had when the duel began, so the revival repeats it from
    // the hostage step.
    EXPECT_EQ(stage.SpawnList().BossEnemy()->CurrentHp(), rivalHp);
    ExpectPlainView();

    game->Tap("PopUp/Revival/Button/OK/Button");
    Await(Runs<HostageModule>);
    PlayTo([&] { return stage.IsFinished(); });
    EXPECT_EQ(stage.Stat().BossKill(), 1);
}

TEST_F(Showpieces, InTheDefenseATapTakesAnyRingButTheLastAndEachLostRingIsAShot) {
    VorStage& stage = Start(Fight::Rival);
    PlayTo(Runs<DefenseModule>);
    const VorShootAimPanel& panel = stage.TimeAction()->AimPanel();
    ASSERT_EQ(panel.AimCount(), DefenseModule::mAttackCount);
    const int hearts = HeartsLeft();

    // The last ring is meant for a swipe. A tap on it too early uses it up, leaving 3 - 1 = 2
    // rings, and takes a heart.
    game->TapAt(Screen::Size() * panel.AimList().back()->ViewportPos);
    EXPECT_EQ(panel.AimCount(), 2) << "the swipe's ring, tapped while others are left";
    EXPECT_EQ(HeartsLeft(), hearts - 1);

    const auto& rings = panel.AimList();
    // Gives both remaining rings the same timing so that they run out in the same frame. Each must
    // still cost its own heart, making three lost in all.
    rings[0]->Delay = rings[1]->Delay;
    rings[0]->RemainTime = rings[1]->RemainTime;
    Await([&] { return panel.AimCount() == 0; });
    EXPECT_EQ(HeartsLeft(), hearts - 3) << "both lost in one frame";
}

TEST_F(Showpieces, MoreHostagesThanSlotsComeInBatchesAndATakenSlotIsPassedOver) {
    VorStage& stage = Start(Fight::Crowd);
    // Neither an unknown count nor zero may start an action or empty the field, so the three
    // enemies from the start are still there.
    for (const char* nobody : {"hostage=none", "hostage=0"}) {
        stage.Command().ExecuteCommand(nobody);
        EXPECT_FALSE(InTimedAction()) << nobody;
        EXPECT_GE(stage.SpawnList().GetSpawnCount(), 3) << "the field is not cleared for nobody";
    }

    // Twelve hostages come as two batches of six, so the count is 6 now and the second batch
    // follows after six rescues.
    stage.Command().ExecuteCommand("hostage=12");
    EXPECT_EQ(stage.SpawnList().GetSpawnCount(), 6);
    PlayTo([&] { return stage.Stat().HostageRescue == 6; });
    // Put in between the batches with his time stopped, so he stays in his place and the second
    // batch has to manage without it.
    stage.Spawner().ForceSpawnEnemies(2, EnemyType::Tanker)->SetTimeRate(0);
    Await(Runs<HostageModule>);
    // Bullet time is refused while a timed action is running.
    bot->BulletTime();
    EXPECT_TRUE(At<BulletStep::None>());

    PlayTo(std::not_fn(InTimedAction));
    EXPECT_EQ(stage.Stat().HostageRescue, 12);
    game->Wait(2.5f);
    ExpectPlainView();
    // Asks for more than one, so that the tanker alone would not satisfy it.
    game->Until("new enemies", [&] { return stage.SpawnList().GetSpawnCount() > 1; }, 3);
}

TEST_F(Showpieces, ShootingAHostageMakesHerCaptorFireAtOnce) {
    VorStage& stage = Start(Fight::Rescue);
    Vor::Player->Stat().exemption = 0;
    Await(Runs<HostageModule>);
    game->Wait(1);
    // Aims 0.9 above the hostage's position, at the body. The point is projected with the sub
    // camera, which shows the captor's side of the picture, while the main camera shows the hero.
    const Vec3 belly = Running<HostageModule>()->Enemy()->Hostage()->Position() + Axis::Up * 0.9f;
    game->TapAt(Vor::Camera->SubCamera()->WorldToScreen(belly));
    game->Wait(0.1f);
    EXPECT_EQ(stage.Stat().CivilianKill(), 1);
    EXPECT_EQ(HeartsLeft(), Hearts - 1);
    EXPECT_EQ(stage.Stat().HostageRescue, 0);

    PlayTo([&] { return stage.Stat().HostageRescue == 6; });
    EXPECT_EQ(game->TextOf("Hud/RushMode_Mission/Count_Label"), "6 / 6");
    EXPECT_TRUE(game->Active("Hud/RushMode_Mission/Icon_Complete"));
}

/// A fight with a hostage, and the moment after the next step's shot has fired its flash.
struct Captive {
    std::string name;
    Fight fight;
    bool (*nextShotFired)();

    // Used for naming the test instances, so names have to be unique and made of letters, digits
    // or underscores.
    friend void PrintTo(const Captive& captive, std::ostream* out) { *out << captive.name; }
};

class AShotHostage : public Showpieces, public WithParamInterface<Captive> {};

TEST_P(AShotHostage, StunsTheHeroOnlyUntilTheNextStepTakesHimOverEvenAcrossAPause) {
    VorStage& stage = Start(GetParam().fight);
    Vor::Player->Stat().exemption = 0;
    PlayTo(Runs<HostageModule>);
    game->Wait(1);
    // Holding on to the module keeps it alive, so the later comparison with the next one cannot be
    // fooled by a reused address.
    const auto captor = Running<HostageModule>();
    game->TapAt(Vor::Camera->SubCamera()->WorldToScreen(captor->Enemy()->Hostage()->Position() + Axis::Up * 0.9f));
    game->Wait(0.1f);
    ASSERT_EQ(stage.Stat().CivilianKill(), 1);
    ASSERT_TRUE(stage.IsPlayerStun());

    // The wait for the next step runs on in the pause, and the stun stands still.
    game->Back();
    game->Wait(2);
    // Asks for the base type, because the next module is another hostage step in the rescue but a
    // confrontation in the duel.
    const auto next = Running<VorTimeActionBase::ModuleBase>();
    ASSERT_TRUE(stage.IsPaused() && next && next != captor);
    stage.Resume();
    EXPECT_FALSE(stage.IsPlayerStun());

    const Flint::Ref<Animator> body = Vor::Player->Object().GetInChildren<Animator>();
    game->Wait(1);
    // Any of the three poses will do, since the test does not fix which one is shown.
    EXPECT_TRUE(std::ranges::any_of(std::array{"slow_01", "slow_02", "slow_03"}, [&](const char* pose) {
        return body->IsPlaying(pose);
    })) << "the step's shot fires the flash of the slow pose";
    // Proves that the step was not merely shown but could be played through after the stun.
    PlayTo(GetParam().nextShotFired);
}

INSTANTIATE_TEST_SUITE_P(Showpieces, AShotHostage,
                         Values(Captive{"Rescue", Fight::Rescue, [] { return Vor::Stage->Stat().HostageRescue == 1; }},
                                Captive{"Duel", Fight::Rival, InCutScene}),
                         PrintToStringParamName());

TEST_F(Showpieces, AFingerDraggedFromTheHeroInTheDuelLeavesHimInHisLaneAndHisPose) {
    VorStage& stage = Start(Fight::Rival);
    PlayTo(Runs<ConfrontModule>);
    // Remembered before the drag, since the check is that he does not move from it.
    const Vec3 lane = Vor::Player->Position();
    const Vec2 hero = Vor::Camera->MainCamera()->WorldToScreen(lane + Axis::Up);
    game->Drag(hero, hero + Vec2(0, Screen::Size().y * 0.3f));
    EXPECT_FALSE(stage.Dodge().IsDodging());
    game->Wait(0.5f);
    EXPECT_LT(glm::distance(Vor::Player->Position(), lane), 0.01f);
    EXPECT_FALSE(Vor::Player->Object().GetInChildren<Animator>()->IsPlaying("dodge"));
    PlayTo(InCutScene);
}

TEST_F(Showpieces, EveryHeroIsInHisHalfOfThePictureInEachSlowPoseAndTheRingIsOnTheCaptorsHead) {
    constexpr int SlowPoses = 3;
    game->Dev("GetAllChar");
    for (const char* hero : {"PC_Male", "PC_Female", "PC_Bunny", "PC_Mafia", "PC_Nightfall", "PC_Blossom"}) {
        Start(Fight::Rescue, hero);
        for (int pose = 0; pose < SlowPoses; ++pose) {
            // Each pass waits for a hostage step and then plays out of it, so three passes see
            // three separate steps.
            Await(Runs<HostageModule>);
            game->Wait(2.1f);
            for (const char* bone : {"Head", "Pelvis", "Hand_R", "Hand_L"}) {
                const Vec3 seen =
                    Vor::Camera->MainCamera()->WorldToViewport(Vor::Player->Object().Search(bone)->Position());
                // The rectangle is x, y, width and height: x from 0.02 to 0.98 and y from 0.1 to
                // 0.85 of the main camera's own picture. The depth test rejects bones behind the
                // camera or right against it.
                EXPECT_TRUE((Rect{0.02f, 0.1f, 0.96f, 0.75f}.Contains(seen)) && seen.z > 0.4f)
                    << hero << " " << bone << " at " << seen.x << " " << seen.y;
            }
            const Vec2 head = Running<HostageModule>()->Enemy()->GetHeadAimScreenPos(*Vor::Camera->SubCamera());
            // The ring's position is a fraction of the screen, so it is scaled to pixels before it
            // is compared with the head, with 15 pixels of tolerance.
            EXPECT_LT(glm::distance(FirstRing().Position() * Screen::Size(), head), 15);
            EXPECT_TRUE((Rect{0.56f, 0.3f, 0.38f, 0.5f}.Contains(FirstRing().Position())));
            PlayTo(std::not_fn(Runs<HostageModule>));
        }
        // Back to the lobby, from which the next hero's stage is started.
        Vor::Stage->GotoLobby();
    }
}

struct Moment {
    std::string name;
    Fight fight;
    bool (*hasCome)();

    friend void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }
};

class Interrupted : public Showpieces, public WithParamInterface<Moment> {
protected:
    // Starts the fight afresh, so it can be called again after each return to the lobby.
    void Reach() {
        const Fight fight = GetParam().fight;
        Start(fight);
        // Left to itself, the bot might not need bullet time, or win before the first shell.
        if (fight == Fight::Crowd) bot->BulletTime();
        if (fight == Fight::Vehicle) Await(UnderMarks);
        PlayTo(GetParam().hasCome);
        // Moves a little way into the moment, so the interruption falls inside it and not on its
        // first frame.
        game->Wait(0.1f);
    }

    void LeaveAndExpectACleanStage() {
        Vor::Stage->GotoLobby();
        ExpectPlainView();
        VorStage& stage = StartStory(1);
        ExpectPlainView();
        EXPECT_TRUE(game->Active("/Stage/Background/Story_01/Props"));
        // Bodies and HUD entries are counted against the new stage's own list, so anything carried
        // over from the interrupted fight makes the numbers differ.
        EXPECT_EQ(VorSceneData::NpcContainer->ChildCount(), stage.SpawnList().GetSpawnCount());
        EXPECT_EQ(stage.Hud().Container()->ChildCount(), std::ranges::distance(stage.SpawnList().EnemyList()));
        PlayTo([&] { return stage.Stat().EnemyKill() > 0; });
    }
};

TEST_P(Interrupted, ByAPauseByLeavingAndByDeathItLeavesNothingBehind) {
    Reach();
    game->Back();
    const int hearts = HeartsLeft();
    game->Wait(8);
    EXPECT_EQ(HeartsLeft(), hearts);
    Vor::Stage->Resume();
    // Raises the attack so that the rest of the fight is quick.
    Vor::Player->Stat().atk = 10;
    // The three endings suit different fights: the boss fights finish, the crowd gives kills, and
    // the rescue gives hostages.
    PlayTo([] {
        return Vor::Stage->IsFinished() || Vor::Stage->Stat().EnemyKill() > 25 || Vor::Stage->Stat().HostageRescue > 1;
    });
    EXPECT_EQ(HeartsLeft(), hearts);
    Vor::Stage->GotoLobby();

    Reach();
    LeaveAndExpectACleanStage();

    Reach();
    // In some steps no enemy is listed, and dying needs one to fire the shot.
    if (Vor::Stage->SpawnList().EnemyList().empty()) Vor::Stage->Spawner().SpawnEnemies({EnemyType::Speed});
    Die();
    ExpectPlainView();
    game->Tap("PopUp/Revival/Button/Cancel/Button");
    game->Settle();
    // The stage still exists after the revival is declined, so leaving it goes the same way as
    // before.
    LeaveAndExpectACleanStage();
}

// Each row becomes a test of its own. The fight chosen also decides how Reach prepares: the crowd
// rows begin with bullet time, and the vehicle rows wait for the marks first.
INSTANTIATE_TEST_SUITE_P(
    Showpieces, Interrupted,
    Values(Moment{"CutIn", Fight::Crowd, At<BulletStep::Enter>},
           Moment{"Recording", Fight::Crowd, At<BulletStep::Bullet>}, Moment{"Zoom", Fight::Crowd, InZoom},
           Moment{"VehicleReplay", Fight::Vehicle, At<BulletStep::Replay>}, Moment{"Marks", Fight::Vehicle, UnderMarks},
           Moment{"RescueOpening", Fight::Rescue, InTimedAction}, Moment{"Rescue", Fight::Rescue, Runs<HostageModule>},
           Moment{"DuelOpening", Fight::Rival, InTimedAction}, Moment{"Hostage", Fight::Rival, Runs<HostageModule>},
           Moment{"Confront", Fight::Rival, Runs<ConfrontModule>}, Moment{"CutScene", Fight::Rival, InCutScene},
           Moment{"Offense", Fight::Rival, Runs<OffenseModule>}, Moment{"Defense", Fight::Rival, Runs<DefenseModule>},
           Moment{"FinalBlow", Fight::Rival, Runs<FinalBlowModule>}),
    PrintToStringParamName());

} // namespace
} // namespace Vorlane

/*
 * Plays a real stage by touch and game time, then reads the outcome from its score, HUD,
 * animations and spawn list. The fixture starts the stage with spawning switched off, and the
 * tests put enemies and civilians into numbered slots themselves. They set the rules by writing to
 * the live player stat or the shared game data, and advance the game between an action and its
 * check wherever the effect needs time. The later tests cover map changes, leaving for the lobby
 * and faulty data.
 */
#include "app/dev/VorDebug.h"
#include "app/dev/VorDevSwitches.h"
#include "combat/VorCivilian.h"
#include "combat/VorHpGauge.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "combat/enemies/VorEnemy.h"
#include "combat/timed_actions/VorTimeActionBase.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioManager.h"
#include "engine/host/Screen.h"
#include "engine/widgets/Label.h"
#include "presentation/background/VorBackground.h"
#include "presentation/background/VorBgBase.h"
#include "presentation/figure/VorGunMesh.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/VorStageStarter.h"
#include "stage/VorStageStat.h"
#include "stage/VorStageTime.h"
#include "stage/controls/VorDodge.h"
#include "stage/controls/VorSkillShot.h"
#include "stage/player/VorPlayer.h"
#include "stage/player/VorPlayerGun.h"
#include "stage/script/VorStageCommand.h"
#include "stage/script/VorStagePhase.h"
#include "stage/spawning/VorSpawner.h"
#include "tests/journeys/Journey.h"

using namespace Flint;

namespace Vorlane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A running stage whose field stays empty until the test fills it.
class Field : public Journey {
protected:
    void SetUp() override {
        // Has to precede the launch, or the stage could fill slots that a test is about to use.
        VorDevSwitches::NoSpawn = true;
        LaunchToLobby().Dev("StageAllClear");
        stage = StartStory(10);
        // Assigns the whole stat, so the fields not named here go back to their defaults.
        Stat() = {.atk = 1, .skillAtk = 50, .heart = 2};
    }

    // The player's own stat, not a copy: what a test writes here applies to the running stage.
    PlayerStat& Stat() const { return stage->Player()->Stat(); }
    VorStageStat& Score() const { return stage->Stat(); }

    // Game time passes until he has entered, so a test that measures time must start its count
    // after this call.
    Ref<VorEnemy> Enemy(int slot, EnemyType type = EnemyType::Speed) {
        Ref<VorEnemy> enemy = stage->Spawner().ForceSpawnEnemies(slot, type);
        game->Until("his entry", [&] { return !enemy->AnimPos().IsEntering(); });
        return enemy;
    }

    // Does by hand what the spawner does for enemies: the slot number is set before Init, and the
    // spawn list learns of him last.
    Ref<VorCivilian> Civilian(int slot) {
        Ref<VorCivilian> civilian = VorCivilian::Acquire(Vor::GameData->NpcData.front(), false);
        civilian->SpawnIndex = slot;
        civilian->Init();
        stage->SpawnList().SetSpawn(slot, *civilian);
        game->Step();
        return civilian;
    }

    // Throws when there is no point to aim at, rather than tapping somewhere else.
    void Shoot(const VorNpcBase& npc) { game->TapAt(Bot::AimAt(npc).value()); }
    // Taps as often as his hit points demand, so the number of shots varies with the type and with
    // atk.
    void Kill(const Ref<VorEnemy>& enemy) {
        while (!enemy->Finished())
            Shoot(*enemy);
    }

    // The first enabled state in the animator's order, or an empty name when none is enabled.
    std::string PlayerClip() const {
        for (const auto& state : stage->Player()->Object().GetInChildren<Animator>()->States()) {
            if (state->Enabled) return state->Name();
        }
        return {};
    }

    Ref<VorStage> stage;
};

TEST_F(Field, KillsBuildAChainWhoseBonusCountsFromTheNextKillUntilAnUncoveredMiss) {
    // The chain bonus of 50 starts at 2 kills, and the stat's 10 joins it, which makes 60%. The
    // second kill reaches the chain of 2 but still counts at 1; the third is the first to count at
    // 1.6. Each kill is rounded on its own, as in the sum below.
    Vor::GameData->ChainKillData = {std::make_shared<VorGameData::ChainKillDataT>(2, 50, "Chain_Good", 1.f)};
    Stat().exemption = 1;
    Stat().pointBonus = 10;
    int points = 0;
    for (const float factor : {1.f, 1.f, 1.6f}) {
        const Ref<VorEnemy> enemy = Enemy(0);
        points += std::lround(enemy->Data()->gainPoint * factor);
        Kill(enemy);
    }
    EXPECT_EQ(Score().Point(), points);
    // The one exemption covers this miss: the chain stays at 3 and no miss is counted. The next
    // one finds no exemption left and ends the chain.
    game->TapAt(Bot::PointOnGround());
    EXPECT_EQ(game->TextOf("Hud/ChainKill/ImageText/Bonus_Text"), "Point +60%");
    EXPECT_EQ(Score().ChainKill(), 3);

    game->TapAt(Bot::PointOnGround());
    EXPECT_EQ(Score().MissShot(), 1);
    EXPECT_EQ(Score().ChainKillMax(), 3);
    EXPECT_FALSE(game->Active("Hud/ChainKill"));
    // A new chain of 1 is below the 2 that earn a badge, so a badge seen here could only be left
    // over.
    Kill(Enemy(0));
    EXPECT_FALSE(game->Active("Hud/ChainKill/ImageText")) << "the old chain's badge";
}

TEST_F(Field, AShotAnswersTheTouchWithPoseHitEffectSoundAndFlashAtOnce) {
    constexpr float FlashWithin = 0.1f;
    const Ref<VorEnemy> enemy = Enemy(4);
    const VorGunMesh& gun = *stage->Player()->AttachedGun().GetLeftGun();
    // Muzzle flashes lie loose in the transient container, named after the gun's effect with an
    // underscore and a suffix. Inactive ones are not counted.
    const auto flashes = [&] {
        const auto loose = VorSceneData::Transient->Children();
        return std::ranges::count_if(loose, [&](const auto& each) {
            return each->ActiveSelf() && each->Name().starts_with(gun.MuzzleEffect->Name() + "_");
        });
    };
    // Both counts are taken before the touch, so that any growth comes from the shot.
    const int effects = game->Get("Hud/Container")->ChildCount();
    const auto shots = AudioManager::Get().VoicesOf("Sound_GunShot_Pistol").size();

    const int hp = enemy->CurrentHp();
    // The finger stays down through all the checks, which shows that the shot answers the press
    // and not the release.
    game->Touch(TouchPhase::Began, 0, Bot::AimAt(*enemy).value());
    game->Step();
    EXPECT_LT(enemy->CurrentHp(), hp);
    EXPECT_THAT(PlayerClip(), testing::StartsWith("shot_"));
    EXPECT_GT(game->Get("Hud/Container")->ChildCount(), effects) << "the hit effect";
    EXPECT_GT(AudioManager::Get().VoicesOf("Sound_GunShot_Pistol").size(), shots);
    game->Wait(FlashWithin);
    EXPECT_EQ(flashes(), 1);
    game->Touch(TouchPhase::Ended, 0, Bot::PointOnGround());
}

TEST_F(Field, ACivilianShotCostsPointsAndStunsUnlessItIsCovered) {
    // Covers the first civilian only; the second one costs points and stuns.
    Stat().exemption = 1;
    Kill(Enemy(0));
    const int points = Score().Point();
    Shoot(*Civilian(1));
    EXPECT_EQ(Score().Point(), points);
    EXPECT_FALSE(stage->IsPlayerStun());

    const Ref<VorCivilian> victim = Civilian(4);
    Shoot(*victim);
    // The penalty stops at zero: 100 points less a penalty of 300 would leave 0, not -200.
    EXPECT_EQ(Score().Point(), std::max(points - victim->Data()->penaltyPoint, 0));
    EXPECT_EQ(Score().CivilianKill(), 1);
    EXPECT_TRUE(game->Active("Hud/BloodEffect"));

    // The tap falls 0.4 seconds into the stun and must not count as a shot. Three seconds later
    // the stun is over and the field is empty again.
    const int shots = stage->PlayLog().NormalShot;
    game->Wait(0.4f);
    game->TapAt(Bot::PointOnGround());
    EXPECT_EQ(stage->PlayLog().NormalShot, shots);
    EXPECT_EQ(PlayerClip(), "frustrate");
    game->Wait(3);
    EXPECT_FALSE(stage->NotShootable());
    EXPECT_EQ(stage->SpawnList().GetSpawnCount(), 0);
}

TEST_F(Field, AStunEndsWithTheRun) {
    // Stun and finish fall in the same frame, so the clear pose has to win over the stun's own
    // clip.
    stage->StunPlayer();
    stage->FinishStage(/*success=*/true);
    game->Wait(0.5f);
    EXPECT_THAT(PlayerClip(), HasSubstr("stage_clear"));
    EXPECT_FALSE(stage->IsPlayerStun());
}

TEST_F(Field, EachEnemyShotTakesAHeartAndTheOneThatFindsNoneKills) {
    // Two shots take the hearts from 2 to 0, and the player lives on at 0. Only a further shot,
    // which finds no heart to take, ends the run.
    for (const EnemyType type : {EnemyType::Speed, EnemyType::Tanker}) {
        const Ref<VorEnemy> enemy = Enemy(2, type);
        game->Until("his shot", [&] { return enemy->Finished(); });
    }
    EXPECT_EQ(Stat().heart, 0);
    const Ref<SceneObject> slide = game->Get("Hud/Bottom_Info/Character_Life/Slide");
    EXPECT_FALSE(slide->Find("Life1")->ActiveSelf());
    EXPECT_FALSE(stage->IsFinished());
    game->Wait(0.2f);
    EXPECT_EQ(slide->LocalPosition().x, 20);
    // Of more hearts five show, and the row slides on by their number.
    Stat().heart = 7;
    // Writing to the stat does not redraw the hearts. The row then moves from 20 to -120, which is
    // 140 or 20 for each of the 7 hearts.
    stage->Player()->UpdateHeartUI();
    game->Wait(0.2f);
    EXPECT_EQ(slide->LocalPosition().x, -120);
    EXPECT_TRUE(slide->Find("Life5")->ActiveSelf());
    // Puts the player back to no hearts, so that the next shot is the deadly one.
    Stat().heart = 0;

    const Ref<VorEnemy> killer = Enemy(3);
    game->Until("the end", [&] { return stage->IsFinished(); });
    EXPECT_TRUE(stage->Player()->IsDead());
    EXPECT_EQ(stage->SpawnList().GetSpawnedNpc(3), killer);
}

TEST_F(Field, AGunmanRaisesHisAimAndRewindsNoFurtherThanHisStart) {
    const Ref<VorEnemy> enemy = Enemy(5, EnemyType::Balance);
    const Ref<Animator> animator = enemy->Object().GetInChildren<Animator>();
    for (const char* clip : {"ready_1", "ready_2", "ready_3"})
        game->Until(clip, [&] { return animator->IsPlaying(clip); });
    // At twice the speed for the whole attack time, the rewind would run well past the start. The
    // time to shoot must stop at the full attack time.
    enemy->SetTimeRate(-2);
    game->Wait(enemy->TotalAtackTime());
    EXPECT_EQ(enemy->TimeToShoot(), enemy->TotalAtackTime());
}

TEST_F(Field, ArmourFliesOffAndTheGaugeCountsShotsNotHitPoints) {
    Stat().atk = 2;
    const Ref<VorEnemy> brute = Enemy(1, EnemyType::Tanker);
    const Ref<SceneObject> gauge = stage->Hud().Container()->GetInChildren<VorHpGauge>()->Object();
    const int hp = brute->CurrentHp();
    Shoot(*brute);
    // The gauge shows one mark per hit point left, the label the shots still needed, rounded up.
    // With 9 hit points and atk 2, one shot leaves 7 marks and a label of (9 - 1) / 2 = 4.
    EXPECT_EQ(gauge->Find("Gauges")->ChildCount(), hp - 2);
    EXPECT_EQ(gauge->Find<Label>("Label")->Text, std::to_string((hp - 1) / 2));
    // Armour goes from the back of the list, so the front part is still on after one shot.
    EXPECT_FALSE(brute->NormalParts.back()->ActiveSelf());
    EXPECT_TRUE(brute->NormalParts.front()->ActiveSelf());
    EXPECT_TRUE(VorSceneData::Transient->GetInChildren<VorEnemyDestroyedPart>());

    Kill(brute);
    game->Wait(1.1f);
    // The pool hands out the same object again, and his lost armour has to be back on it.
    EXPECT_EQ(Enemy(1, EnemyType::Tanker), brute);
    EXPECT_TRUE(brute->NormalParts.back()->ActiveSelf());
}

TEST_F(Field, ALongDragFromThePlayerSpendsAChargeOnThatWholeSide) {
    // With this set, the civilian in slot 1 must survive the shot that finishes the enemies in
    // slots 0 and 2.
    Stat().npcNoSkillShot = true;
    stage->SkillShot().RefillGauge();
    const int charges = stage->SkillShot().AvailableShot();
    const auto left = Enemy(0, EnemyType::Tanker), alsoLeft = Enemy(2), right = Enemy(4);
    const Ref<VorCivilian> spared = Civilian(1);

    const Vec2 start = Bot::PointOnPlayer();
    // A drag over 9% of the screen width is too short and spends nothing; the one over 30% fires.
    // Neither may count as a normal shot.
    game->Drag(start, start - Vec2(Screen::Width() * 0.09f, 0));
    EXPECT_EQ(stage->PlayLog().SkillShot, 0);
    game->Drag(start, start - Vec2(Screen::Width() * 0.3f, 0));
    EXPECT_EQ(stage->SkillShot().AvailableShot(), charges - 1);
    EXPECT_TRUE(left->Finished() && alsoLeft->Finished());
    EXPECT_FALSE(right->Finished() || spared->IsDead());
    EXPECT_EQ(stage->PlayLog().NormalShot, 0);
}

TEST_F(Field, OnlyTwoFingersActAndACancelledOneCountsAsLifted) {
    // Three fingers go down in one frame, but only two of them shoot.
    for (int finger = 0; finger < 3; ++finger)
        game->Touch(TouchPhase::Began, finger, Bot::PointOnGround());
    game->Step();
    EXPECT_EQ(stage->PlayLog().NormalShot, 2);
    Input::PostCancelTouches();
    game->Step();
    EXPECT_EQ(stage->StageInput().CountDownTouch(), 0);

    // Bullet time is available from here on, so its absence after the cancelled hold is due to the
    // cancelling. The uncancelled hold at the end proves that it could start.
    Stat().bulletTimeCount = 1;
    game->Touch(TouchPhase::Began, 0, Bot::PointOnPlayer());
    game->Step();
    Input::PostCancelTouches();
    game->Wait(VorBulletTime::PressTime * 2);
    EXPECT_EQ(stage->BulletTime().Step(), BulletStep::None) << "a cancelled hold on the hero";

    game->Tap("Hud/Top_Info/Pause_Icon");
    EXPECT_TRUE(stage->IsPaused());
    // Still the two shots from the beginning: neither the hold on the player nor the tap on the
    // pause icon fired.
    EXPECT_EQ(stage->PlayLog().NormalShot, 2);
    stage->Resume();
    Bot(*game).BulletTime();
    EXPECT_NE(stage->BulletTime().Step(), BulletStep::None) << "a hold that is not cancelled";
}

TEST_F(Field, TheHandsTakeTurnsAndQuickShotsAtBothSidesUseBoth) {
    std::vector<std::string> clips;
    // Each pair is the side aimed at and the pause before the shot. The clips alternate between
    // right and left even when the side stays the same. The last shot comes 0.05 seconds after one
    // at the other side, so both hands fire.
    for (const auto& [x, pause] : {std::pair{3, 0.2f}, {-3, 0.2f}, {-3, 0.2f}, {3, 0.2f}, {3, 0.2f}, {-3, 0.05f}}) {
        game->Wait(pause);
        stage->Player()->Anim().Shoot({x, 0, 0});
        // Cuts the name from "_0" on; a name without it stays whole, since find then returns npos.
        clips.push_back(PlayerClip().substr(0, PlayerClip().find("_0")));
    }
    EXPECT_THAT(
        clips, ElementsAre("shot_right", "shot_cross_left", "shot_right", "shot_half_left", "shot_right", "shot_both"));
}

TEST_F(Field, ADodgeKeepsToItsLanesAndFollowsTheEnemiesTime) {
    stage->Command().SetVersusMode(true);
    game->Wait(0.5f);
    const auto dodge = [&](Vec2 direction) {
        const Vec2 start = Bot::PointOnPlayer();
        game->Drag(start, start + direction * (Screen::Width() * 0.12f), 0);
    };
    // Equal parts sideways and upwards match no lane, so nothing starts. The steeper drag below
    // does.
    dodge({0.8f, 0.8f});
    EXPECT_FALSE(stage->Dodge().IsDodging());

    // At half the enemies' speed the dodge is still under way after 0.4 seconds and has arrived
    // after 0.55.
    stage->Spawner().SetTimeRate(0.5f);
    dodge({0.2f, 1});
    EXPECT_EQ(stage->Dodge().OccupiedSpawnIndex(), 2);
    game->Wait(0.4f);
    EXPECT_TRUE(stage->NotShootable());
    game->Wait(0.15f);
    EXPECT_EQ(stage->Player()->Position(), VorSceneData::GetSpawnPoint(2));
    // No lane lies further up from slot 2, so another dodge upwards is refused.
    EXPECT_FALSE(stage->Dodge().StartDodge(/*upward=*/true));
}

TEST_F(Field, RestedSlotsAreHandedOutFirstAndNeverMoreThanEight) {
    VorSpawnList& slots = stage->SpawnList();
    Kill(Enemy(2));
    // Slot 2 was in use a moment ago and must come sixth, behind five rested ones. Ten attempts
    // keep a single lucky order from passing.
    for (int attempt = 0; attempt < 10; ++attempt)
        EXPECT_EQ(slots.GetSpawnableIndices(9)[5], 2);
    // Neither the raised maximum nor the request for 10 yields more than 8.
    slots.SetMaxCount(10);
    EXPECT_EQ(slots.GetSpawnableIndices(10).Count(), 8);
}

TEST_F(Field, AWalkOverTheFieldPassesOverWhoeverLeavesDuringIt) {
    const Ref<VorCivilian> first = Civilian(1), second = Civilian(4);
    Enemy(2);
    std::vector<Ref<VorCivilian>> met;
    for (const Ref<VorCivilian>& civilian : stage->SpawnList().CivilianList()) {
        met.push_back(civilian);
        // Both civilians leave while the loop stands on the first. The walk must neither break nor
        // reach the second, and the enemy in slot 2 stays.
        stage->Spawner().Despawn(*first);
        stage->Spawner().Despawn(*second);
    }
    EXPECT_THAT(met, ElementsAre(first));
    EXPECT_EQ(std::ranges::distance(stage->SpawnList().NpcList()), 1);
}

TEST_F(Field, TheEndOfTheScriptMovesToTheNextMapWhileTheClockStands) {
    VorDevSwitches::ChangeMapTest = true;
    game->Until("the way out", [&] { return stage->Phase().NotPlayable(); }, 60);
    // Taken once play has stopped, and compared exactly after the arrival, so the change may not
    // add any time.
    const float elapsed = stage->Time().Elapsed();
    // Swapping the figure in the middle of the change must not keep the player from ending at the
    // stage's start position.
    stage->ChangePlayerShape("PC_Female", Stat());
    game->Until("the arrival", [&] { return !stage->Phase().IsMapChanging(); });

    EXPECT_EQ(stage->Background().Instance()->Object().Name(), "Story_10");
    EXPECT_EQ(stage->Time().Elapsed(), elapsed);
    EXPECT_LT(glm::distance(stage->Player()->Position(), VorSceneData::PlayerPos()), 0.01f);
    EXPECT_EQ(stage->Phase().RepeatCount(), 1);
    EXPECT_FALSE(game->Active("/Widgetry/TopMostLayer/Fading"));
}

TEST_F(Field, NobodySpawnsDuringAMapChangeThoughALessonEndsInIt) {
    stage->Phase().ChangeNextMap("BG_Snow_2");
    game->Wait(0.1f);
    // Ending the freeze must not set spawning going while the map is still changing.
    stage->GuideFreeze(true);
    stage->GuideFreeze(false);
    // Lifts the switch from SetUp, so that only the map change can keep the field empty.
    VorDevSwitches::NoSpawn = false;
    game->Until("the way out", [&] { return stage->Phase().NotPlayable(); });
    EXPECT_EQ(stage->SpawnList().GetSpawnCount(), 0);
}

TEST_F(Field, TheEndOfTheScriptWaitsForARescue) {
    VorDevSwitches::ChangeMapTest = true;
    stage->Command().ExecuteCommand("hostage=100");
    // One huge step carries the script past its end, yet the running rescue holds the map change
    // back until it finishes.
    stage->Phase().Update(/*deltaTime=*/1000);
    EXPECT_FALSE(stage->Phase().IsMapChanging());

    stage->TimeAction()->Finish();
    game->Step();
    EXPECT_TRUE(stage->Phase().IsMapChanging());
}

TEST_F(Field, LeavingInMidEffectLeavesNothingOutOfThePoolOrOverTheLobby) {
    Kill(Enemy(0, EnemyType::Tanker));
    Shoot(*Civilian(3));
    stage->PlaySkillEffect(true, 9, {});
    // Leaving from a pause catches the kill, the civilian and the skill effect half done, with no
    // time to return to the pool by themselves.
    stage->Pause();
    stage->GotoLobby();
    game->Step();
    Vor::ObjectPool->CheckAllRelesed();
    EXPECT_EQ(game->Get("Hud/Container")->ChildCount(), 0);
    EXPECT_EQ(VorSceneData::NpcContainer->ChildCount(), 0);
    // Lets time pass in the lobby, so that anything the old stage left pending would run now.
    game->Wait(4);

    VorDevSwitches::ChangeMapTest = true;
    stage = StartStory(10);
    game->Until("/Widgetry/TopMostLayer/Fading", 60);
    // Leaves while the fade covers the screen; it must be gone at once, without another step.
    stage->GotoLobby();
    EXPECT_FALSE(game->Active("/Widgetry/TopMostLayer/Fading"));
}

TEST_F(Field, BadDataIsLoggedAndPassedOver) {
    // One bad value, an empty command and an unknown one come before the map command. That one
    // must still run, in spite of its capital and the spaces around it.
    stage->Command().ExecuteCommand("attack=soon/2;;nonsense; Map = BG_Arena ;");
    EXPECT_THAT(VorDebug::GetLogMsg(), HasSubstr("Skipped the stage command attack=soon/2"));
    EXPECT_TRUE(stage->Phase().IsMapChanging());

    // With no script to be found, the start falls back to the main menu and leaves no stage
    // behind.
    Vor::GameData->StageModeData.clear();
    VorStageStarter::Start({.StageId = 2});
    game->Until("MainUI");
    EXPECT_FALSE(Vor::Stage);
    EXPECT_THAT(VorDebug::GetLogMsg(), HasSubstr("no script for Staging_2"));
}

} // namespace
} // namespace Vorlane

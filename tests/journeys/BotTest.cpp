#include "tests/journeys/Journey.h"

#include "app/dev/VorDevSwitches.h"
#include "combat/enemies/VorEnemy.h"
#include "stage/VorStage.h"
#include "stage/VorStageStat.h"
#include "stage/VorStageTime.h"
#include "stage/player/VorPlayer.h"
#include "stage/script/VorStagePhase.h"
#include "stage/spawning/VorSpawner.h"

using namespace Flint;

namespace Vorlane {
namespace {

/// The bots against the real game, judged by what the stage counted and when.
class Bots : public Journey {
protected:
    void SetUp() override { LaunchToLobby().Dev("StageAllClear"); }

    /// A field that only the test fills, with a player who cannot run out of hearts and has no cover for a miss.
    VorStage& EmptyField() {
        VorDevSwitches::NoSpawn = true;
        VorStage& stage = StartStory(10);
        stage.Player()->Stat() = {.atk = 1, .heart = 10000};
        return stage;
    }

    Ref<VorEnemy> EnteredEnemy(int slot, EnemyType type = EnemyType::Speed) {
        Ref<VorEnemy> enemy = Vor::Stage->Spawner().ForceSpawnEnemies(slot, type);
        game->Until("his entry", [&] { return !enemy->AnimPos().IsEntering(); });
        return enemy;
    }

    /// The times at which the stage counted a normal shot, while the bot plays until the condition holds.
    std::vector<float> ShotTimes(BotSkill skill, const std::function<bool()>& until) {
        std::vector<float> times;
        int shots = Vor::Stage->PlayLog().NormalShot;
        game->AfterStep = [&](auto) {
            for (; shots < Vor::Stage->PlayLog().NormalShot; ++shots)
                times.push_back(Time::Now());
        };
        Bot(*game, skill).PlayUntil(until, 60);
        game->AfterStep = nullptr;
        return times;
    }
};

TEST_F(Bots, PerfectClearsAStageOfBystandersWithoutAMissOrAVictim) {
    VorStage& stage = StartStory(3);
    const int hearts = stage.Player()->Stat().heart;
    Bot(*game).PlayUntil([&] { return stage.IsFinished(); });
    EXPECT_FALSE(stage.Player()->IsDead());
    EXPECT_GT(stage.Stat().EnemyKill(), 10);
    EXPECT_EQ(stage.Stat().MissShot(), 0);
    EXPECT_EQ(stage.Stat().CivilianKill(), 0);
    EXPECT_EQ(stage.Player()->Stat().heart, hearts);
    EXPECT_GE(stage.Phase().RepeatCount(), 1) << "it played on through the change of map";
}

TEST_F(Bots, EachReactsToANewEnemyInItsOwnTime) {
    struct Case {
        BotSkill skill;
        float earliest, latest;
    };
    constexpr float Frame = 1 / 60.f;
    EmptyField();
    for (const auto& [skill, earliest, latest] :
         {Case{BotSkill::Perfect, 0, 2 * Frame}, Case{BotSkill::Human, 0.35f, 0.35f + 3 * Frame}}) {
        SCOPED_TRACE(testing::Message() << "skill " << int(skill));
        const Ref<VorEnemy> enemy = EnteredEnemy(1);
        const float seen = Time::Now();
        const std::vector<float> shots = ShotTimes(skill, [&] { return enemy->Finished(); });
        ASSERT_FALSE(shots.empty());
        EXPECT_GE(shots.front() - seen, earliest - Frame / 2);
        EXPECT_LE(shots.front() - seen, latest);
        game->Wait(1.5f);
    }

    const Ref<VorEnemy> enemy = EnteredEnemy(4);
    const int hearts = Vor::Player->Stat().heart;
    EXPECT_THAT(ShotTimes(BotSkill::Idle, [&] { return Vor::Player->Stat().heart < hearts; }), testing::IsEmpty());
}

TEST_F(Bots, AHumanTapsAtMostFourTimesASecondAndMissesOneTapInTwenty) {
    // A stage ends, or moves to another map, sooner than a fair count of taps is made: so it takes a few.
    constexpr float Playtime = 20;
    int taps = 0, misses = 0;
    float shortestGap = Playtime;
    while (taps < 300) {
        const VorStage& stage = EmptyField();
        for (int enemy = 0; stage.Time().Elapsed() < Playtime; ++enemy) {
            const Ref<VorEnemy> target = EnteredEnemy(enemy % 6, EnemyType::Tanker);
            const std::vector<float> shots = ShotTimes(BotSkill::Human, [&] { return target->Finished(); });
            for (size_t shot = 1; shot < shots.size(); ++shot)
                shortestGap = std::min(shortestGap, shots[shot] - shots[shot - 1]);
            taps += int(shots.size());
            game->Wait(1.1f);
        }
        misses += stage.Stat().MissShot();
        EXPECT_EQ(stage.Stat().CivilianKill(), 0);
    }
    EXPECT_GE(shortestGap, 0.25f - 1 / 120.f);
    const float missRate = float(misses) / float(taps);
    EXPECT_GT(missRate, 0.02f);
    EXPECT_LT(missRate, 0.09f);
}

} // namespace
} // namespace Vorlane

/*
 * Checks which pool VorEnemy::GetEnemyPoolType names for an enemy, given its type and the stage's
 * difficulty. PoolOf asks the question, and two tables hold the answers, one for Normal and one
 * for Shoot. Under Shoot the Cyborg, the APC and the Boss share the Tanker's target pool.
 */
#include "combat/enemies/VorEnemy.h"

#include <gmock/gmock.h>

namespace Vorlane {
namespace {

using enum VorObjectPool::Type;

VorObjectPool::Type PoolOf(EnemyType type, StageDifficulty difficulty) {
    return VorEnemy::GetEnemyPoolType({.type = type, .difficulty = difficulty});
}

TEST(EnemyPool, EachTypeOfEnemyComesFromItsOwnPool) {
    const std::pair<EnemyType, VorObjectPool::Type> figures[] = {
        {EnemyType::Speed, Enemy_Speed},   {EnemyType::Balance, Enemy_Balance}, {EnemyType::Tanker, Enemy_Tanker},
        {EnemyType::Cyborg, Enemy_Cyborg}, {EnemyType::APC, Enemy_APC},         {EnemyType::Boss, Enemy_Boss},
    };
    // The rows share one EXPECT line, so the type is streamed as a number to tell which of them
    // failed.
    for (const auto& [type, pool] : figures)
        EXPECT_EQ(PoolOf(type, StageDifficulty::Normal), pool) << int(type);
}

TEST(EnemyPool, AShootingRangeStandsEveryTypeAfterTheTankerOnTheTankersPlate) {
    const std::pair<EnemyType, VorObjectPool::Type> plates[] = {
        {EnemyType::Speed, Enemy_Target_Speed},   {EnemyType::Balance, Enemy_Target_Balance},
        {EnemyType::Tanker, Enemy_Target_Tanker}, {EnemyType::Cyborg, Enemy_Target_Tanker},
        {EnemyType::APC, Enemy_Target_Tanker},    {EnemyType::Boss, Enemy_Target_Tanker},
    };
    for (const auto& [type, pool] : plates)
        EXPECT_EQ(PoolOf(type, StageDifficulty::Shoot), pool) << int(type);
}

} // namespace
} // namespace Vorlane

#pragma once

#include "combat/timed_actions/VorTimeActionBase.h"

namespace Vorlane {

class VorBossAgentEnemy;
class VorCinema;

/// The duel with the rival. It goes round five steps until one of the two is dead: he hides behind a hostage, both
/// draw, the player strikes in rhythm, the player evades in rhythm, and the player takes one aimed shot.
class VorGunfuAction : public VorTimeActionBase {
public:
    class QuickDrawModule;
    class ConfrontModule;
    class OffenseModule;
    class DefenseModule;
    class FinalBlowModule;
    struct RhythmTouch;

    /// The player's lane throughout.
    static constexpr int PlayerLane = 1;

    VorGunfuAction(VorStage& stage, VorBossAgentEnemy& boss);

    static void StartGunfuAction(VorBossAgentEnemy& boss);
    void Finish() override;

    VorBossAgentEnemy& Boss() const { return *mBossEnemy; }
    /// Both fighters take their guard and turn to each other.
    void SquareUp() const;

private:
    void Start();
    void StartDodge(VorPlayer& fighter, int spawnPointIndex);
    void OnDodgeArrived();

    void HostageAction_Start();
    void HostageAction_Result();
    void Confront_Start();
    void Confront_Finish(bool succeeded);
    void Offense_Start();
    void Offense_Finish();
    void Defense_Start();
    void Defense_Finish(bool lastEvadeSucceeded);
    void FinalBlow_Start();
    void FinalBlow_Finish();

    Flint::Ref<VorBossAgentEnemy> mBossEnemy;
    int mDodgeArrived = 0;
    Flint::Ref<VorCinema> mCinema;
};

} // namespace Vorlane

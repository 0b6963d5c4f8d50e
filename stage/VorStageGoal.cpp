/*
 * Turns the state of the run into two flags, finished and succeeded, and passes the outcome to the
 * stage. The constructor takes the goal from the stage type or its datasheet row, and Update
 * evaluates it each time until the run is over. That last verdict is then kept while bullet time
 * plays out, until Revive clears it.
 */
#include "stage/VorStageGoal.h"

#include "app/VorString.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "foundation/KExtenstion.h"
#include "stage/VorStage.h"
#include "stage/VorStageStat.h"
#include "stage/VorStageTime.h"
#include "stage/player/VorPlayer.h"
#include "ui/play/VorHudUI.h"

using namespace KestLib;
using namespace Flint;

namespace Vorlane {

VorStageGoal::VorStageGoal(VorStage& stage) : mStage(stage) {
    if (stage.StageId().Type() == StageType::Staging) mType = StageGoalType::HoldTime;
    if (stage.StageId().Type() == StageType::Ranking) mType = StageGoalType::UntilDeath;
    if (const auto& rush = stage.RushData()) Init(rush->goalType, rush->goalValue);
    if (const auto& mission = stage.MissionData()) {
        Init(mission->goalType, mission->goalValue);
        OnSuccesssEvent.Add([hud = Ref(stage.Hud()), id = mission->stageId] {
            hud->ShowMissionComplete(Vor::String->DailyMission(id, "Goal"));
        });
    }
}

void VorStageGoal::Init(StageGoalType type, std::string value) {
    mType = type;
    mValue = std::move(value);
    mIntValue = KExtenstion::ToIntSafe(mValue, 0);
}

int VorStageGoal::GetCurrentValue() const {
    switch (mType) {
    case StageGoalType::Point: return mStage.Stat().Point();
    case StageGoalType::SkillShot: return mStage.PlayLog().SkillShot;
    case StageGoalType::Rescue: return mStage.Stat().HostageRescue;
    default: return 0;
    }
}

void VorStageGoal::Update() {
    if (mType == StageGoalType::None) return;
    if (!mFinished) {
        Evaluate();
        // Taking the event out before raising it leaves an empty one behind, so a goal that is
        // lost and met again raises nothing.
        if (mSucceeded) std::exchange(OnSuccesssEvent, {})();
        if (!mFinished) return;
    }
    // Bullet time plays its own sequence out first.
    if (mStage.BulletTime().Step() != BulletStep::None) return mStage.BulletTime().OnStageFinished(mSucceeded);
    mStage.FinishStage(mSucceeded);
}

void VorStageGoal::Evaluate() {
    const bool dead = mStage.Player()->IsDead();
    const bool timeUp = mStage.Time().Finished();
    mFinished = dead || timeUp;
    switch (mType) {
    case StageGoalType::HoldTime: mSucceeded = timeUp; break;
    // Overwrites the mFinished set above, so running out of time does not end such a run.
    case StageGoalType::UntilDeath: mSucceeded = mFinished = dead; break;
    case StageGoalType::BossKill:
        mSucceeded = mStage.Stat().BossKill() > 0;
        mFinished = mFinished || mSucceeded;
        break;
    // Success alone does not finish the run. With a goal of 500, 520 points set mSucceeded while
    // play goes on, and a drop to 480 clears it again.
    default: mSucceeded = !dead && GetCurrentValue() >= mIntValue; break;
    }
}

} // namespace Vorlane

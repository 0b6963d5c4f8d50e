/*
 * Carries the player from one map to the next as a state machine. A tick wears down a delay, moves
 * a running position lerp or, when there is neither, lets Advance act on the present state. A
 * state entered together with a run or a delay is therefore acted on only after that has ended.
 * The last state lets the spawner go again and returns control to the phase.
 */
#include "stage/script/VorStagePhaseChanger.h"

#include "combat/bullet_time/VorBulletTime.h"
#include "foundation/KMath.h"
#include "presentation/background/VorBackground.h"
#include "presentation/background/VorBgBase.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"
#include "stage/script/VorStagePhase.h"
#include "stage/spawning/VorSpawner.h"
#include "ui/framework/VorUIManager.h"
#include "ui/play/VorHudUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

// Repeat count 3 leads to sub-map 3, and 4 goes round to 0.
constexpr int SubMapCount = 4;
constexpr float BreatherSeconds = 1;
/// The fade takes this share of each run: the end of the way out, the start of the way in.
constexpr float FadeShare = 1.f / 3;
const Vec3 ArenaEnterPoint{-6, 0, 0};

} // namespace

VorStagePhaseChanger::VorStagePhaseChanger(VorStage& stage, int repeatCount, std::optional<std::string> mapName)
    : mStage(stage),
      mRepeatCount(repeatCount),
      mNextMapIndex(repeatCount % SubMapCount),
      mMapName(std::move(mapName)) {}

void VorStagePhaseChanger::Tick(float deltaTime) {
    // Every step, because a lesson or a rescue that ends meanwhile lets the spawner go, and whoever came then would
    // shoot at a player who cannot shoot back.
    if (mState != State::WaitBulletTime) mStage.Spawner().FreezeSpawn(true);

    if (mDelaying > 0) {
        // The tick that uses up the delay does nothing else; Advance comes with the next one.
        mDelaying -= deltaTime;
    } else if (!mPosLerper) {
        Advance();
    } else if (mPosLerper->Tick(deltaTime)) {
        mPosLerper.reset();
    }
}

void VorStagePhaseChanger::Enter(State state, float delay) {
    mState = state;
    mDelaying = delay;
}

void VorStagePhaseChanger::Advance() {
    const bool inBulletTime = mStage.BulletTime().Step() != BulletStep::None;
    VorPlayer& player = *mStage.Player();
    switch (mState) {
    case State::WaitBulletTime:
        if (inBulletTime) return;
        // Tick does not freeze in this state, so without this call the spawner could still send a
        // wave before the next tick.
        mStage.Spawner().FreezeSpawn(true);
        return Enter(State::WaitDespawn);
    case State::WaitDespawn:
        // Civilians count too. If bullet time has begun meanwhile, the wait starts again from the
        // first state.
        if (mStage.SpawnList().GetSpawnCount() > 0) return Enter(inBulletTime ? State::WaitBulletTime : mState);
        player.Anim().Idle();
        return Enter(State::MoveWait, BreatherSeconds);
    case State::MoveWait: {
        const Ref<VorBgBase> map = mStage.Background().Instance();
        // Sets the lerp that holds the machine in MoveOut until the run is over. Without a map the
        // player runs to the origin.
        RunAndFade(player.Position(), map ? map->ExitPoint : Vec3(), /*fadeOut=*/true);
        return Enter(State::MoveOut);
    }
    case State::MoveOut: return Enter(State::MapLoading);
    case State::MapLoading: LoadMap(); return Enter(State::MoveIn);
    case State::MoveIn:
        if (mMapName) {
            player.Anim().BulletTime(0);
        } else {
            player.Anim().Idle();
        }
        return Enter(State::Completed, BreatherSeconds);
    case State::Completed: return OnFinish();
    }
}

void VorStagePhaseChanger::LoadMap() {
    VorBackground& background = mStage.Background();
    Vec3 enterPoint = ArenaEnterPoint;
    if (mMapName) {
        background.Load(*mMapName);
        VorSceneData::OverrideVersusMode(true);
        mStage.ChangeBgm("Sound_BGM_Boss");
    } else {
        background.Load(mNextMapIndex);
        // Read after Load, so that it is the new map's point and not that of the map just left.
        enterPoint = background.Instance() ? background.Instance()->EnterPoint : Vec3();
    }
    RunAndFade(enterPoint, VorSceneData::PlayerPos(), /*fadeOut=*/false);
    // Repeat counts start at 0 and turns at 1, so count 1 shows turn 2.
    mStage.Hud().ShowTurn(mRepeatCount + 1);
}

void VorStagePhaseChanger::RunAndFade(Vec3 startPos, Vec3 endPos, bool fadeOut) {
    mStage.Player()->Anim().Run();
    mStage.Player()->Object().SetRotation(LookRotation(endPos - startPos));
    // Time follows distance, which keeps the pace the same on any map: 12 units at a speed of 6
    // would take 2 seconds.
    const float duration = glm::distance(startPos, endPos) / VorPlayerAnim::RunSpeed;
    mPosLerper.emplace(startPos, endPos, duration, [stage = Ref(mStage), fadeOut](const KVector3& position, float t) {
        stage->Player()->Object().SetPosition(position);
        // On the way out the amount is 0 up to t = 2/3, 0.5 at 5/6 and 1 at the end. On the way in
        // it is 1 at the start, 0.5 at 1/6 and 0 from 1/3 on.
        Vor::UIManager->Fader().SetAmount(1 - KMath::Saturate((fadeOut ? 1 - t : t) / FadeShare));
    });
}

void VorStagePhaseChanger::OnFinish() {
    mStage.Spawner().FreezeSpawn(false);
    mStage.Spawner().ResetRemainTime();
    // Comes last, because it drops the phase's hold on this object and may start a row that makes
    // a new changer. After a named map the row that asked for it simply goes on.
    mStage.Phase().OnNextMapChanged(/*noNextPhase=*/mMapName.has_value());
}

} // namespace Vorlane

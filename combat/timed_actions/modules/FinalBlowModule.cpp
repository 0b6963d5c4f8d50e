/*
 * Sets the scene and leaves the timing to the base class, whose Update calls PlayOutcome once the
 * ring has been touched or lost.
 */
#include "combat/timed_actions/modules/FinalBlowModule.h"

#include "combat/bosses/VorBossAgentEnemy.h"
#include "stage/VorStage.h"
#include "stage/camera/VorStageCamera.h"
#include "stage/player/VorPlayer.h"

using namespace Flint;

namespace Vorlane {

using FinalBlowModule = VorGunfuAction::FinalBlowModule;

void FinalBlowModule::Start() {
    Vor::Camera->ActivateSubCamera(true, SplitFadeSec);
    AimAtHead(*mBossEnemy, mDuration, /*outward=*/true);
    FilmShotAt(*mBossEnemy);
    mBossEnemy->PlayerInfo().Anim().Stun(/*noRotate=*/true, /*noEffect=*/true);
    StartDraw();
}

void FinalBlowModule::OnTouchDown(Vec2 screenPos) {
    // A touch beside the ring costs nothing, but one on it at the wrong time uses up the step's
    // single touch and fails it.
    if (ToViewport(screenPos).x < SplitLine) return;
    if (const auto ring = TouchedRing(screenPos)) Judge(ring, ring->IsOnTime());
}

void FinalBlowModule::SetCameraSpeed(float rate) {
    QuickDrawModule::SetCameraSpeed(rate);
    // The base class paces only the player's half, so the rival has to be slowed, hurried and
    // frozen along with it here.
    mBossEnemy->PlayerInfo().Anim().SetSpeed(rate);
}

void FinalBlowModule::PlayOutcome(bool succeeded) {
    if (!succeeded) return PlayerHit();
    ShootHead(*mBossEnemy, VorStage::PlayerAtk);
    mStage.ShotSound().PlayAt(mPlayer->Position());
}

} // namespace Vorlane

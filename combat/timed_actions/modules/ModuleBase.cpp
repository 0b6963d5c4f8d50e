/*
 * Gives each step its life cycle and the shared tools for filming, aiming and shooting. StartBase
 * wipes what earlier steps left behind and then calls Start; after that, time and touches reach
 * the step through the Base methods until Finish shuts them off. A step scales its own clock with
 * mTimeRate, while the pace of fighter and camera is set separately through SetCameraSpeed.
 */
#include "combat/timed_actions/modules/ModuleBase.h"

#include "combat/bosses/VorBossEnemy.h"
#include "combat/bullet_time/VorBulletTimeCamera.h"
#include "stage/VorStage.h"
#include "stage/camera/CameraLerper.h"
#include "stage/camera/VorStageCamera.h"
#include "stage/player/VorPlayer.h"

using namespace Flint;

namespace Vorlane {

using ModuleBase = VorTimeActionBase::ModuleBase;

// mPlayer is read from mStage, so mStage must stay declared before it.
ModuleBase::ModuleBase(VorTimeActionBase& parent, ResultHandler onFinished)
    : mParent(parent),
      mStage(parent.Stage()),
      mPlayer(mStage.Player()),
      mAimPanel(parent.AimPanel()),
      mOnFinished(std::move(onFinished)) {}

void ModuleBase::StartBase() {
    // A stun from an earlier step, such as a shot hostage's, could end inside this one: its end would idle the hero
    // out of the pose whose flash the step's shot fires, and it would refuse the step's shots.
    mStage.CancelStun();
    // Must come before Start, or it would clear the rings that Start adds.
    ResetStates(mParent);
    Start();
}

void ModuleBase::ResetStates(VorTimeActionBase& action) {
    ResetBody(*action.Stage().Player());
    for (CameraLerper* lerper : {&MainRig().Lerper(), &SubRig().Lerper()}) {
        // A step may end with its camera paused, and setting the rate alone would not undo the
        // pause.
        lerper->Resume();
        lerper->SetTimeRate(1);
    }
    action.AimPanel().Clear();
}

void ModuleBase::ResetBody(VorPlayer& fighter) {
    fighter.Anim().SetSpeed(1);
    fighter.AttachedGun().SetMuzzleRate(1);
    fighter.AttachedGun().ClearEnqueuedMuzzle();
}

void ModuleBase::UpdateBase(float deltaTime) {
    if (mFinished) return;
    // Only mElapsed is scaled: at a rate of 8 a frame of 0.02 adds 0.16, while Update still
    // receives 0.02.
    mElapsed += mTimeRate * deltaTime;
    Update(deltaTime);
}

void ModuleBase::OnTouchDownBase(Vec2 screenPos) {
    if (!mFinished) OnTouchDown(screenPos);
}

void ModuleBase::OnTouchHoldBase(VorStageInput::TouchInfo& touch) {
    if (!mFinished) OnTouchHold(touch);
}

void ModuleBase::Finish(bool succeeded) {
    // The flag goes up first so that later updates and touches are dropped. Clear comes before the
    // handler, since it would otherwise disturb whatever the handler sets up, such as rings on the
    // shared panel. Callers should do nothing more with the step after this.
    mFinished = true;
    Clear();
    mOnFinished(succeeded);
}

VorBulletTimeCamera& ModuleBase::MainRig() {
    return Vor::Camera->MainBulletCamera();
}

VorBulletTimeCamera& ModuleBase::SubRig() {
    return Vor::Camera->SubBulletCamera();
}

void ModuleBase::SetCameraSpeed(VorPlayer& player, CameraLerper& lerper, float rate) {
    rate == 0 ? lerper.Pause() : lerper.Resume();
    lerper.SetTimeRate(rate);
    player.Anim().SetSpeed(rate);
}

void ModuleBase::ShakeCamera(bool subCamera) {
    constexpr float Power = 0.06f, Seconds = 0.4f;
    (subCamera ? SubRig() : MainRig()).ShakeCamera(Power, Seconds, 0);
}

void ModuleBase::FaceEachOther(VorEnemy& enemy) const {
    mPlayer->Anim().RotateToTarget(enemy.Position());
    enemy.Object().LookAt(mPlayer->Position());
}

void ModuleBase::FilmShotAt(VorEnemy& enemy) const {
    constexpr float BossHeight = 0.3f, FadeSeconds = 0.5f;
    FaceEachOther(enemy);
    // The main rig takes the player, the sub rig the enemy. The zoom starts the player's pose, so
    // the queued muzzle flash can only be cleared after it.
    MainRig().PlayZoom(*mPlayer, EndlessMove, /*skipPlayerAnim=*/false);
    SubRig().FrontView(enemy.Object(), dynamic_cast<VorBossEnemy*>(&enemy) ? BossHeight : 0, FadeSeconds);
    // The pose would fire by itself.
    mPlayer->AttachedGun().ClearEnqueuedMuzzle();
}

VorShootAimPanel::Target ModuleBase::AimAtHead(VorEnemy& enemy, float timeToAttack, bool outward) const {
    return mAimPanel.AddAimTarget(enemy, timeToAttack, enemy.HeadAimBone, enemy.HeadAimOffset,
                                  /*targetInMainCamera=*/false, outward);
}

void ModuleBase::ShootHead(VorEnemy& enemy, int atk) const {
    // The enemy is seen through the sub camera, so his head's screen position has to be worked out
    // with that one.
    mStage.NormalAttack(enemy, enemy.GetHeadAimScreenPos(*Vor::Camera->SubCamera()), /*skipAnim=*/true, atk);
    // FilmShotAt removed the pose's own flash, so it is played by hand.
    FlashGuns();
}

void ModuleBase::FlashGuns() const {
    mPlayer->Anim().PlayMuzzle({}, /*hidePrev=*/false, /*immediately=*/true);
}

void ModuleBase::PlayerHit() const {
    // A dead player is left alone, or his animation would stop. A living one stays frozen until
    // his speed is set again, at the latest by the next StartBase.
    if (mPlayer->IsDead()) return;
    mPlayer->Anim().SetSpeed(0);
    mPlayer->AttachedGun().ClearEnqueuedMuzzle();
}

Vec2 ModuleBase::ToViewport(Vec2 screenPos) const {
    return mStage.Hud().ScreenToViewport(screenPos);
}

} // namespace Vorlane

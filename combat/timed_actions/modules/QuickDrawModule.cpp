/*
 * Ties the clock, the pose and one ring together so that the shot falls due with the ring. Judge
 * only records the touch; Update plays the outcome once ShotTime is past. StartDraw sets the
 * common pace: with a duration of 4, the rate of 0.5 brings the clock to 2 after 4 seconds.
 */
#include "combat/timed_actions/modules/QuickDrawModule.h"

#include "combat/bosses/VorBossAgentEnemy.h"
#include "combat/bullet_time/VorBulletTimeCamera.h"
#include "stage/player/VorPlayer.h"

using namespace Flint;

namespace Vorlane {

using QuickDrawModule = VorGunfuAction::QuickDrawModule;

QuickDrawModule::QuickDrawModule(VorGunfuAction& duel, float duration, ResultHandler onFinished)
    : ModuleBase(duel, std::move(onFinished)), mBossEnemy(duel.Boss()), mDuration(duration) {}

void QuickDrawModule::SetCameraSpeed(float rate) {
    ModuleBase::SetCameraSpeed(*mPlayer, MainRig().Lerper(), rate);
    mTimeRate = rate;
}

VorShootAimPanel::Target QuickDrawModule::TouchedRing(Vec2 screenPos) const {
    return mTouch == Touch::None ? mAimPanel.CheckTargetHit(ToViewport(screenPos)) : nullptr;
}

void QuickDrawModule::Judge(const VorShootAimPanel::Target& ring, bool succeeded) {
    mTouch = succeeded ? Touch::Succeeded : Touch::Failed;
    mAimPanel.Remove(ring, succeeded);
    if (succeeded) ShakeCamera(/*subCamera=*/true);
    // An early verdict hurries on to the shot; once paused, the next Update resolves it.
    if (!mPaused) SetCameraSpeed(FastForward);
}

void QuickDrawModule::Update(float) {
    if (mElapsed <= ShotTime) return;
    if (!std::exchange(mPaused, true)) {
        SetCameraSpeed(0);
        // Freezing the picture also stopped the module's clock.
        mTimeRate = 1;
    }
    if (mTouch == Touch::None && mAimPanel.RemoveTimePassed()) {
        mParent.MissSound().Play();
        mTouch = Touch::Failed;
    }
    if (mTouch == Touch::None) return;

    // Must come before PlayOutcome, which may freeze the player again.
    SetCameraSpeed(1);
    PlayOutcome(mTouch == Touch::Succeeded);
    Finish(mTouch == Touch::Succeeded);
}

} // namespace Vorlane

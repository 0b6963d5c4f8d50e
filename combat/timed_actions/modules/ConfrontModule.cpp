/*
 * Puts one ring on the split line, sets both cameras moving and starts the draw, then leaves the
 * verdict to a touch. If the guide takes the duel as a lesson, the ring runs at a pace of its own,
 * the picture stops, and the touch is awaited without regard to time.
 */
#include "combat/timed_actions/modules/ConfrontModule.h"

#include "combat/bosses/VorBossAgentEnemy.h"
#include "combat/bullet_time/VorBulletTimeCamera.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;

namespace Vorlane {

using ConfrontModule = VorGunfuAction::ConfrontModule;

void ConfrontModule::Start() {
    const auto ring = mAimPanel.AddAimTarget(nullptr, mDuration, Vec2(SplitLine, 0.5f), /*outward=*/true);
    FaceEachOther(*mBossEnemy);
    MainRig().PlayZoom(*mPlayer, EndlessMove, /*skipPlayerAnim=*/false);
    SubRig().PlayZoom(mBossEnemy->PlayerInfo(), EndlessMove, /*skipPlayerAnim=*/false);
    StartDraw();
    mPlayer->AttachedGun().ClearEnqueuedMuzzle();
    mGuide = Vor::UserGuide->GuideBossTap();
    if (mGuide) StartLesson(ring);
}

void ConfrontModule::StartLesson(const VorShootAimPanel::Target& ring) {
    constexpr float ShowSeconds = 2;
    // Half speed, in place of the pace that mDuration gave the ring.
    ring->SetSpeed(1 / ShowSeconds);
    mParent.Later(ShowSeconds, Bind(this, &ConfrontModule::WaitForPupil, ring));
}

void ConfrontModule::WaitForPupil(const VorShootAimPanel::Target& ring) {
    ring->SetSpeed(0);
    SetCameraSpeed(0);
    Vor::UserGuide->SetGuideMessageVisible(true);
    mGuideNeedTouch = true;
}

void ConfrontModule::OnTouchDown(Vec2 screenPos) {
    const auto ring = TouchedRing(screenPos);
    // In a lesson, touches count for nothing until WaitForPupil has run.
    if (!ring || (mGuide && !mGuideNeedTouch)) return;
    if (mGuide) Vor::UserGuide->ResumeStage();
    // The ring's clock was set from mDuration and not from the lesson's two seconds, so a pupil is
    // not judged by it.
    Judge(ring, mGuide || ring->IsOnTime());
}

void ConfrontModule::SetCameraSpeed(float rate) {
    QuickDrawModule::SetCameraSpeed(rate);
    // Adds the rival and the sub camera. The override hides the base's overload of the same name,
    // hence the qualified call.
    ModuleBase::SetCameraSpeed(mBossEnemy->PlayerInfo(), SubRig().Lerper(), rate);
}

void ConfrontModule::PlayOutcome(bool succeeded) {
    if (succeeded) {
        FlashGuns();
        mStage.ShotSound().PlayAt(mPlayer->Position());
        mBossEnemy->ShotSound.PlayAt(mBossEnemy->Position());
    } else {
        mBossEnemy->OnBossFire(nullptr);
        PlayerHit();
    }
}

void ConfrontModule::Clear() {
    // An action cut off in mid-lesson would otherwise leave the stage held by the guide.
    if (mGuide && !Vor::UserGuide->GuideClosed()) Vor::UserGuide->ResumeStage();
}

} // namespace Vorlane

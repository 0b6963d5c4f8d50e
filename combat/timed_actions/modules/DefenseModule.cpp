/*
 * Lets the rival fire a series of shots, each with a ring on the player's half: taps for all but
 * the last, a swipe for the last. Touches and lapsed rings alike end in OnEvadeTime, which plays
 * the shot and picks a sidestep, the final bend backwards or a hit. Each ring is taken off the
 * panel before it is counted, so no shot is counted twice. Once the panel is empty, Update puts
 * the player back and reports the result.
 */
#include "combat/timed_actions/modules/DefenseModule.h"

#include "combat/bosses/VorBossAgentEnemy.h"
#include "combat/bullet_time/VorBulletTimeCamera.h"
#include "combat/timed_actions/modules/RhythmTouch.h"
#include "engine/animation/ClipState.h"
#include "engine/host/Screen.h"
#include "engine/scene/Templates.h"
#include "foundation/KRandom.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/EmptyBehaviour.h"
#include "presentation/background/VorBackground.h"
#include "presentation/figure/VorGunMesh.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/camera/VorStageCamera.h"
#include "stage/controls/VorDodge.h"
#include "stage/player/VorPlayer.h"
#include "ui/framework/VorTweenSync.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

using DefenseModule = VorGunfuAction::DefenseModule;

DefenseModule::DefenseModule(VorGunfuAction& duel, float duration, ResultHandler onFinished)
    : ModuleBase(duel, std::move(onFinished)),
      mDuel(duel),
      mBossEnemy(duel.Boss()),
      mDuration(duration),
      mDragThredholdSq(std::pow(Screen::Size().x * SwipeDist, 2.f)) {}

void DefenseModule::Start() {
    constexpr float FadeSeconds = 0.3f;
    VorPlayer& rival = mBossEnemy->PlayerInfo();
    // BendBack switches the sub camera off, so a defence that follows another has to bring it
    // back.
    Vor::Camera->ActivateSubCamera(true, SplitFadeSec);
    mStage.Dodge().SetEnabled(false);
    AddRings();
    mAnimSeqList = rival.Anim().ComboSet().GetSpecialAnimCombo();

    mDuel.SquareUp();
    MainRig().PlayCustomAnim(mPlayer->Object(), "BulletDodge2", EndlessMove, FadeSeconds);
    SubRig().PlayZoom(rival, EndlessMove, /*skipPlayerAnim=*/true);
    rival.Anim().SetTrailSpeed(SlowTrailSpeed);
    mPlayer->Anim().SetTrailSpeed(SlowTrailSpeed);
}

void DefenseModule::AddRings() {
    const Vec2 swipePoint{0.75f, 0.3f}, toPlayersHalf{-SplitLine, 0};
    std::vector<Vec2> points = KRandom::SelectMany(RhythmTouch::Points, mAttackCount);
    std::vector<float> delays = RhythmTouch::MakeRhythm(mAttackCount, mDuration * mAttackCount / 2);
    // The swipe's ring waits until the others can be neither touched nor lost any more.
    points.back() = swipePoint;
    // With a duration of 1 and a delay of 2 for the ring before, the swipe's ring waits 2 + 1 +
    // 0.3 = 3.3 seconds. At least two attacks are needed, or the index falls below 0.
    delays.back() = delays[mAttackCount - 2] + mDuration + VorShootAimPanel::TouchAllowTiming;
    for (int i = 0; i < mAttackCount; ++i) {
        mAimPanel.AddAimTarget(nullptr, mDuration, points[i] + toPlayersHalf, /*outward=*/true, delays[i],
                               /*slideMode=*/i == mAttackCount - 1);
    }
}

void DefenseModule::OnTouchDown(Vec2 screenPos) {
    const Vec2 point = ToViewport(screenPos);
    // The last ring wants a swipe; while others are left, a tap takes whichever ring it hits.
    if (AwaitsSwipe()) return;
    // Touches on the rival's half are ignored.
    const auto ring = point.x > SplitLine ? nullptr : mAimPanel.CheckTargetHit(point);
    if (!ring) return;
    // A touch at the wrong time uses the ring up as a miss. Remove leaves the clock alone, so the
    // next line gets the same answer.
    mAimPanel.Remove(ring, ring->IsOnTime());
    OnEvadeTime(ring->IsOnTime());
}

void DefenseModule::OnTouchHold(VorStageInput::TouchInfo& touch) {
    // The swipe must begin on the player's half but may end anywhere. Neither its direction nor
    // the ring's clock is checked here.
    if (!AwaitsSwipe() || ToViewport(touch.DownPos).x > SplitLine) return;
    if (glm::dot(touch.Drag(), touch.Drag()) <= mDragThredholdSq || (mGuide && !mGuideNeedSlide)) return;
    if (mGuide) Vor::UserGuide->ResumeStage();
    mAimPanel.Remove(mAimPanel.AimList().front(), /*succeeded=*/true);
    OnEvadeTime(true);
}

void DefenseModule::Update(float) {
    if (AwaitsSwipe() && !mGuide) OfferLesson();
    // The call runs once, and each ring lost in this tick costs its own shot.
    for (int lost = mAimPanel.RemoveTimePassed(); lost > 0; --lost)
        OnEvadeTime(false);
    if (mAimPanel.AimCount() > 0) return;
    ResetPlayerPosition();
    // Set to true in BendBack alone, so the swipe decides: earlier misses do not spoil the result,
    // and earlier successes do not save it.
    Finish(mLastEvadeSucceeded);
}

void DefenseModule::OfferLesson() {
    constexpr float ShowSeconds = 3;
    const VorShootAimPanel::AimTarget& ring = *mAimPanel.AimList().front();
    mGuide = Vor::UserGuide->GuideBossSlide(ring.ViewportPos);
    if (!mGuide) return;
    ring.AnimState->Time = 0;
    // Repeats the closing while the lesson is explained; SpawnAimTarget clamps the clip again when
    // the widget is reused.
    ring.AnimState->Wrap = WrapMode::Loop;
    ring.SetSpeed(1 / ShowSeconds);
    // Shown by hand, since the panel is not ticked while the guide holds the stage.
    ring.Panel->Alpha = 1;
    mParent.Later(ShowSeconds, Bind(this, &DefenseModule::WaitForPupil, ring.ViewportPos));
}

void DefenseModule::WaitForPupil(Vec2 ringPos) {
    // From now on OnTouchHold accepts the swipe.
    mGuideNeedSlide = true;
    const Vec2 aboveRing(0, 0.1f);
    Vor::UserGuide->SetGuideMessageVisible(true);
    const Ref<SceneObject> hand = Vor::UserGuide->ShowHandGuide(ringPos + aboveRing, "Dodge");
    hand->Find("Dodge/Up")->SetActive(false);
    hand->Find<VorTweenSync>("Dodge/Down")->PostDelay = 0;
}

void DefenseModule::OnEvadeTime(bool succeeded) {
    VorPlayer& rival = mBossEnemy->PlayerInfo();
    // The animations repeat when there are more shots than entries: with 3 entries, 5 shots play
    // 0, 1, 2, 0, 1. The list must not be empty.
    rival.Anim().PlayCustomAnim(mAnimSeqList.at(mAttackIndex % mAnimSeqList.size()), mPlayer->Position());
    rival.AttachedGun().GetLeftGun()->ShotSound.PlayAt(rival.Position());
    ++mAttackIndex;
    if (!succeeded) {
        mParent.MissSound().Play();
        mBossEnemy->OnBossFire(nullptr);
    } else if (mAttackIndex < mAttackCount) {
        // The index has already moved on, so 1 means the first shot.
        Sidestep(/*first=*/mAttackIndex == 1);
    } else {
        BendBack();
    }
}

void DefenseModule::Sidestep(bool first) {
    constexpr float Stride = 0.75f, BulletSeconds = 0.5f;
    // Measured from the spawn point and not from where the player stands, so repeated steps do not
    // add up. The first shot's step goes to -0.75, the later ones to +0.75.
    PlayerDodgeEvade(VorSceneData::GetSpawnPoint(PlayerLane) + Axis::Forward * (first ? -Stride : Stride));
    mStage.Dodge().DodgeSoundNormal().PlayAt(mPlayer->Position());
    FlyBullet(BulletSeconds);
}

void DefenseModule::PlayerDodgeEvade(Vec3 destination) {
    constexpr float Pace = 0.5f, MoveSeconds = 0.2f;
    mPlayer->Anim().SetSpeed(Pace);
    mPlayer->Dodge(destination, MoveSeconds, /*noRotate=*/true, Bind(this, &DefenseModule::OnSidestepped));
}

void DefenseModule::OnSidestepped() const {
    // After the last shot the bend backwards is playing, and idling would cut it short; the same
    // goes for a dead player.
    if (mAttackIndex < mAttackCount && !mPlayer->IsDead()) mPlayer->Anim().Idle(/*noRotate=*/true);
}

void DefenseModule::BendBack() {
    constexpr float WideRoom = 1.5f;
    // Ends a sidestep that may still be under way, so that the bend starts from the spawn point.
    ResetPlayerPosition();
    Vor::Camera->ActivateSubCamera(false, SplitFadeSec);
    mStage.Dodge().DodgeSoundSpecial().PlayAt(mPlayer->Position());
    mPlayer->Anim().DodgeSlow();

    const Ref<VorBackground> background = mStage.Background();
    background->ScaleBulletCylinder(Vec3(WideRoom));
    // The cylinder was widened above for this move and shrinks back to normal size when the move
    // is over.
    MainRig().PlayCustomAnim(mPlayer->Object(), "BulletDodge", SlowDodgeSeconds, 0,
                             Bind(background.Get(), &VorBackground::ScaleBulletCylinder, Vec3(1)));
    FlyBullet(SlowDodgeSeconds);
    mLastEvadeSucceeded = true;
}

void DefenseModule::FlyBullet(float duration) const {
    constexpr float Overshoot = 2;
    const Vec3 chest = Axis::Up * (mPlayer->GetBaseShapeId() == "PC_Mafia" ? 1.6f : 1.2f);
    // The two must not stand at the same point, or there is no direction to normalize.
    const Vec3 forward = Normalized(mPlayer->Position() - mBossEnemy->Position());
    // Both ends are fixed at the start, so the bullet does not follow the player. With 6 units
    // between the two it flies 8, and passes the player's place at t = 0.75.
    const Vec3 from = mBossEnemy->Position() + chest, to = mPlayer->Position() + forward * Overshoot + chest;

    // It carries its own flight, so that both go with the stage.
    const Ref<SceneObject> bullet = Templates::Instantiate("Effect/FXBullet", VorSceneData::Transient);
    bullet->SetRotation(LookRotation(forward));
    KExtenstion::FloatLerp(
        bullet->Add<EmptyBehaviour>(), 0, 1, duration, [=](float t) { bullet->SetPosition(glm::mix(from, to, t)); },
        [bullet] { bullet->Destroy(); });
}

void DefenseModule::ResetPlayerPosition() const {
    // Must come first, or a dodge still running could move the player away again.
    mPlayer->CancelDodge();
    mPlayer->Object().SetPosition(VorSceneData::GetSpawnPoint(PlayerLane));
}

// The action's Finish calls this too, at whatever point the defence is cut off, so it does not ask
// how far things had got.
void DefenseModule::Clear() {
    mBossEnemy->PlayerInfo().AttachedGun().SetMuzzleRate(1);
}

} // namespace Vorlane

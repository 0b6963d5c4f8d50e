/*
 * Runs a change of lane as a countdown, which Update turns into a position between the current
 * lane and the destination. StartDodge chooses between the plain move and the teleport, and Arrive
 * undoes the teleport's looks, settles the lane and starts a queued dodge. MakeDodgeFinish goes
 * through the same Update, so an early end takes the same steps as a normal one.
 */
#include "stage/controls/VorDodge.h"

#include "combat/bosses/VorBossEnemy.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "engine/host/Screen.h"
#include "foundation/KMath.h"
#include "presentation/VorAssets.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"
#include "stage/spawning/VorSpawner.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

// The threshold is kept squared, to be compared with a squared length: a screen 1000 pixels wide
// gives 100 pixels, stored as 10000.
VorDodge::VorDodge(VorStage& stage)
    : mStage(stage), mPlayer(stage.Player()), mDragThredholdSq(KMath::Pow(Screen::Width() * DodgeDragDist, 2)) {}

void VorDodge::OnChangePlayer(VorPlayer& player) {
    // The new hero stands in the middle lane, wherever the last one fell.
    mPlayer = player;
    mCurrentIndex = mDestIndex = 1;
    mDodgeRemainTime = 0;
}

Vec3 VorDodge::Destination() const {
    return VorSceneData::GetSpawnPoint(mDestIndex);
}

void VorDodge::OnTouchHold(VorStageInput::TouchInfo& touch) {
    if (!mEnabled || mStage.NotShootable() || !touch.Down) return;
    const Vec2 drag = touch.Drag();
    const bool isLong = glm::dot(drag, drag) > mDragThredholdSq;
    // The tangent of 30 degrees is about 0.58, so a drag of 100 pixels up or down may stray about
    // 57 pixels sideways.
    const bool isUpright = std::abs(drag.x) <= std::abs(drag.y) * KMath::Tan(KMath::DegToRad(DodgeAngle));
    // StartDodge comes last because it acts at once. If it refuses, the finger keeps its hold and
    // may still become another gesture.
    if (isLong && isUpright && StartDodge(drag.y > 0)) touch.HoldPlayer = false;
}

bool VorDodge::StartDodge(bool upward) {
    constexpr float TeleportTrailSpeed = 0.2f;
    const int lane = mCurrentIndex + (upward ? 1 : -1);
    if (mDodgeRemainTime > 0 || lane < 0 || lane >= LaneCount) return false;

    mDestIndex = lane;
    // Fixed for the whole move, so that Arrive undoes what was set here even if the recording ends
    // in between.
    mTeleport = mStage.BulletTime().IsBulleting();
    mDodgeRemainTime = mDodgeDuration = mTeleport ? TeleportDuration : DodgeDuration;
    if (mTeleport) {
        mPlayer->MeshHelper().UseTransparentMaterials();
        mPlayer->Anim().SetTrailSpeed(TeleportTrailSpeed);
        mStage.BulletTime().AddBulletAction(DodgeBulletAction{lane});
    } else {
        mPlayer->Anim().Dodge(Destination());
        mDodgeSoundNormal.PlayAt(mPlayer->Position());
    }
    Vor::UserGuide->OnDodge();
    return true;
}

bool VorDodge::QueueingDodge(bool upward) {
    if (mQueuedDodge || mStage.BulletTime().IsBulleting()) return false;
    mQueuedDodge = true;
    mQueuedUpward = upward;
    return true;
}

void VorDodge::Update(float deltaTime) {
    if (mDodgeRemainTime <= 0) return;
    // A negative time rate counts as 0, so the move can't run backwards.
    mDodgeRemainTime -= std::max(mStage.Spawner().TimeRate(), 0.f) * deltaTime;
    // With 0.1 of 0.25 seconds left, this is 0.6. The last step may take the remaining time below
    // 0, and the clamp then puts him exactly at the destination.
    MovePlayer(KMath::Saturate(1 - mDodgeRemainTime / mDodgeDuration));
    if (mDodgeRemainTime <= 0) Arrive();
}

void VorDodge::MovePlayer(float t) {
    constexpr float JumpFrom = 0.7f, JumpTo = 0.8f;
    const Vec3 from = VorSceneData::GetSpawnPoint(mCurrentIndex);
    Vec3 position = glm::mix(from, Destination(), mTeleport ? KMath::Ratio(t, JumpFrom, JumpTo) : t);
    if (mTeleport) {
        position.x += Vor::Assets->DodgeShake.Evaluate(t);
        mPlayer->MeshHelper().SetAlpha(Vor::Assets->DodgeBlink.Evaluate(t));
    }
    mPlayer->Object().SetPosition(position);
}

void VorDodge::Arrive() {
    if (mTeleport) {
        mPlayer->MeshHelper().SetAlpha(1);
        mPlayer->MeshHelper().UseOriginalMaterials();
        mPlayer->Anim().SetTrailSpeed(1);
    } else {
        mPlayer->Anim().RotateToTarget(VorSceneData::GetSpawnPoint(VorBossEnemy::BossSpawnIndex));
    }
    // Must precede the queued dodge, which counts its lane from the current one. The queue flag is
    // cleared whether or not that dodge is accepted.
    mCurrentIndex = mDestIndex;
    if (std::exchange(mQueuedDodge, false)) StartDodge(mQueuedUpward);
}

void VorDodge::MakeDodgeFinish() {
    // A sliver of the move is left for one short step. At a rate of 0 he stands at the end and arrives when time goes
    // on.
    constexpr float Sliver = 0.00001f, ShortStep = 0.001f;
    if (mDodgeRemainTime <= 0) return;
    // Otherwise Arrive would start the waiting dodge, and he would be moving again.
    mQueuedDodge = false;
    mDodgeRemainTime = Sliver;
    // At a time rate of 1, the step takes 0.001 from the 0.00001 left, so Update reaches Arrive in
    // this call.
    Update(ShortStep);
}

} // namespace Vorlane

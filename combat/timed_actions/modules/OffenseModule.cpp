/*
 * Plays a volley of rings in which each touch is judged by itself. Start places all the rings at
 * once with staggered delays, and from then on the aim panel holds what is left to do. A ring
 * leaves it by being touched or by running out, and Update ends the step when none remain.
 * mAttackIndex counts the blows landed, so it picks the next animation and also decides the
 * result.
 */
#include "combat/timed_actions/modules/OffenseModule.h"

#include "combat/bosses/VorBossAgentEnemy.h"
#include "combat/timed_actions/modules/RhythmTouch.h"
#include "foundation/KRandom.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

using OffenseModule = VorGunfuAction::OffenseModule;

OffenseModule::OffenseModule(VorGunfuAction& duel, float duration, int attackCount, ResultHandler onFinished)
    : ModuleBase(duel, std::move(onFinished)),
      mBossEnemy(duel.Boss()),
      mDuration(duration),
      mAttackCount(attackCount) {}

void OffenseModule::Start() {
    const std::vector<Vec2> points = KRandom::SelectMany(RhythmTouch::Points, mAttackCount);
    // The average beat is half a ring's duration, so rings overlap. With 4 rings of 2 seconds the
    // total is 4, and the beats are 1.3 and 0.7.
    const std::vector<float> delays = RhythmTouch::MakeRhythm(mAttackCount, mDuration * mAttackCount / 2);
    for (size_t i = 0; i < points.size(); ++i) {
        mAimPanel.AddAimTarget(nullptr, mDuration, points[i], /*outward=*/true, delays[i]);
    }
    mAnimSeqList = mPlayer->Anim().ComboSet().GetSpecialAnimCombo();

    VorPlayerAnim& rival = mBossEnemy->PlayerInfo().Anim();
    rival.Idle();
    FilmShotAt(*mBossEnemy);
    rival.SetTrailSpeed(SlowTrailSpeed);
    mPlayer->Anim().SetTrailSpeed(SlowTrailSpeed);
}

void OffenseModule::OnTouchDown(Vec2 screenPos) {
    const Vec2 point = ToViewport(screenPos);
    const auto ring = point.x < SplitLine ? nullptr : mAimPanel.CheckTargetHit(point);
    if (!ring) return;
    // A touch at the wrong time still removes its ring, so it cannot be tried again.
    ring->IsOnTime() ? Strike(screenPos) : mParent.MissSound().Play();
    mAimPanel.Remove(ring, ring->IsOnTime());
}

void OffenseModule::Strike(Vec2 screenPos) {
    constexpr int Flinches = 3;
    // The combo starts over when there are more blows than clips; the list must not be empty, as
    // its size is the divisor.
    mPlayer->Anim().PlayCustomAnim(mAnimSeqList.at(mAttackIndex % mAnimSeqList.size()), mBossEnemy->Position());
    // Flinches are numbered from 1, so the blows give 1, 2, 3, 1 and so on.
    mBossEnemy->PlayerInfo().Anim().Damaged(mAttackIndex % Flinches + 1);
    mBossEnemy->PlayDamagedSound(mAttackIndex);
    mStage.ShotSound().PlayAt(mPlayer->Position());
    mStage.NormalAttack(mBossEnemy, screenPos, /*skipAnim=*/true, VorStage::PlayerAtk);
    ++mAttackIndex;
    ShakeCamera(/*subCamera=*/true);
}

void OffenseModule::Update(float) {
    if (mAimPanel.RemoveTimePassed()) mParent.MissSound().Play();
    // One blow is enough for success, however many rings were missed.
    if (mAimPanel.AimCount() == 0) Finish(mAttackIndex > 0);
}

} // namespace Vorlane

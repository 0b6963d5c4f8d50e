/*
 * Copies the frame's touches into a fixed table of fingers and turns them into attacks and
 * gestures. OnUpdate handles downs and lifts first and then offers the fingers still down to
 * OnTouchHold, so a finger is offered in the frame it lands too. A handler from SetTouchHandler
 * replaces the normal attack, while a hold on the player still goes to the gestures before the
 * hold handler sees it.
 */
#include "stage/controls/VorStageInput.h"

#include "combat/VorNpcBase.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "engine/host/Input.h"
#include "engine/render/Camera.h"
#include "engine/widgets/touch/TouchArea.h"
#include "stage/VorStage.h"
#include "stage/camera/VorStageCamera.h"
#include "stage/controls/VorDodge.h"
#include "stage/controls/VorSkillShot.h"
#include "stage/player/VorPlayer.h"
#include "stage/spawning/VorSpawnList.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorHudUI.h"

using namespace Flint;

namespace Vorlane {

VorStageInput::VorStageInput(VorStage& stage) : mStage(stage) {
    for (int finger = 0; finger < MaxFingerId; ++finger)
        mTouchInfo[finger].FingerId = finger;
}

void VorStageInput::SetTouchHandler(TouchHandler onTouch, HoldHandler onHold) {
    mOnTouchHandler = std::move(onTouch);
    mHoldHandler = std::move(onHold);
}

void VorStageInput::ClearStates() {
    for (TouchInfo& touch : mTouchInfo)
        OnTouchUp(touch);
}

void VorStageInput::OnUpdate() {
    // The guide needs its touches even when shots are refused.
    if (mStage.NotShootable() && !mStage.FreezedByGuide()) {
        // Touches are not read while shots are refused, so a finger may lift unnoticed. The first
        // frame that reads them again clears the table, or such a finger would seem to be still
        // down.
        mNeedStateClearing = true;
        return;
    }
    if (std::exchange(mNeedStateClearing, false)) ClearStates();

    for (const Touch& touch : Input::Touches()) {
        // The finger number is the index into the table, which has room for 0 to 3.
        if (touch.finger >= MaxFingerId) continue;
        TouchInfo& info = mTouchInfo[touch.finger];
        info.CurrPos = touch.position;
        if (touch.phase == TouchPhase::Began) OnTouchDown(info);
        // Tested apart from the beginning, so that a tap that lands and lifts within one frame is
        // both started and ended.
        if (touch.Lifted()) OnTouchUp(info);
    }
    for (TouchInfo& touch : mTouchInfo) {
        if (touch.Down) OnTouchHold(touch);
    }
}

void VorStageInput::OnTouchDown(TouchInfo& touch) {
    // A touch that the guide or the pause button takes never becomes Down, so no hold follows from
    // it.
    if (Vor::UserGuide->OnTouchDown()) return;
    if (mStage.Hud().GetPauseButton()->Contains(touch.CurrPos)) return;

    touch.Down = true;
    touch.DownPos = touch.CurrPos;
    touch.DownTime = Time::Now();
    // The count includes this finger, which was marked just above. With two already down, a third
    // makes 3 and neither attacks nor holds the player, though the hold handler still gets it.
    if (CountDownTouch() > MaxConcurrentTouch) return;

    const int index = GetTouchSpawnIndex(touch.CurrPos);
    touch.HoldPlayer = index == PlayerIndex;
    // Copies of the handlers are called, since they may take themselves out.
    if (const TouchHandler handler = mOnTouchHandler) return handler(touch.CurrPos);
    if (!touch.HoldPlayer) mStage.NormalAttack(index, touch.CurrPos);
}

void VorStageInput::OnTouchHold(TouchInfo& touch) {
    if (touch.HoldPlayer) {
        mStage.Dodge().OnTouchHold(touch);
        // The flag is read again before each gesture, because the one before may have taken the
        // finger. One hold thus becomes one gesture at most.
        if (touch.HoldPlayer) mStage.BulletTime().OnTouchHold(touch);
        if (touch.HoldPlayer) mStage.SkillShot().OnTouchHold(touch);
        if (!touch.HoldPlayer) ReleaseGestures();
    }
    if (const HoldHandler handler = mHoldHandler; handler && touch.Down) handler(touch);
}

void VorStageInput::OnTouchUp(TouchInfo& touch) {
    touch.Down = false;
    // The gestures are released once per hold; lifting a finger that holds nothing leaves them
    // alone.
    if (std::exchange(touch.HoldPlayer, false)) ReleaseGestures();
}

void VorStageInput::ReleaseGestures() {
    mStage.Dodge().OnTouchRelease();
    mStage.BulletTime().OnTouchRelease();
    mStage.SkillShot().OnTouchRelease();
}

int VorStageInput::GetTouchSpawnIndex(Vec2 screenPos) const {
    const Ray ray = Vor::Camera->MainCamera()->ScreenToRay(screenPos);
    const VorSpawnList& slots = mStage.SpawnList();
    // A body that is really under the finger wins over one that is only near it.
    for (const bool exact : {true, false}) {
        // Within a pass the lowest slot wins, and empty slots are passed over.
        for (int index = 0; index < slots.MaxCount(); ++index) {
            const Ref<VorNpcBase> npc = slots.GetSpawnedNpc(index);
            if (npc && npc->CheckTouch(ray, exact)) return index;
        }
    }
    // The player is tried last, so an NPC that overlaps him on the screen is picked first.
    return mStage.Player()->CheckTouch(ray) ? PlayerIndex : NoIndex;
}

} // namespace Vorlane

/*
 * Keeps a fractional gauge whose whole part is the number of shots ready, and shows it as a row of
 * shells. AddGauge raises it, and a long drag in OnTouchHold spends from it through
 * StartSkillShot. Neither redraws the shells: that waits for UpdateUI, which does its work when
 * the gauge differs from the one last drawn.
 */
#include "stage/controls/VorSkillShot.h"

#include "app/dev/VorDevSwitches.h"
#include "engine/host/Screen.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Tween.h"
#include "foundation/KMath.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"
#include "stage/script/VorStageCommand.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorHudUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

VorSkillShot::VorSkillShot(VorStage& stage)
    : mStage(stage),
      mDragThredholdSq(KMath::Pow(Screen::Width() * SkillDragDist, 2)),
      mGroup(stage.Hud().Object().Find("Bottom_Info/Skill Shot")) {
    const std::vector<Ref<Tween>> tweens = mGroup->GetAllInChildren<Tween>(Among::All);
    // Held from the start; UpdateUI lets the tweens of full shells run.
    for (const Ref<Tween>& tween : tweens)
        tween->Held = true;
    stage.Hud().AddTweener(tweens);
    OnChangePlayer(*stage.Player());
    // Has to follow OnChangePlayer, which sets the maximum.
    if (VorDevSwitches::Ammo) mCurrentGauge = mMaxCount;
}

void VorSkillShot::OnChangePlayer(VorPlayer& player) {
    mMaxCount = player.Stat().skillMaxCount;
    // The cast keeps the fraction: a recovery of 5 with a gauge size of 20 adds 0.25 of a charge
    // per kill.
    mGaugePerKill = float(player.Stat().skillRecovery) / Vor::GameData->SkillShotData->gaugeSize;
    InitUI();
    UpdateUI();
}

void VorSkillShot::InitUI() {
    mShellIcons.clear();
    for (int number = 1; number <= ShellSlots; ++number) {
        const Ref<SceneObject> slot = mGroup->Find(fmt::format("Gauge{}", number));
        slot->SetActive(number <= mMaxCount);
        if (slot->ActiveSelf()) mShellIcons.push_back(slot->Find("Icon"));
    }
    mGroup->Get<Grid>()->Reposition();
    // The icons are new, so the next UpdateUI must draw them even if the gauge has not changed.
    mLastUpdateGauge.reset();
}

void VorSkillShot::UpdateUI() {
    // Stores the new value while comparing the old one. An empty optional equals no number, so the
    // first call after InitUI draws.
    if (std::exchange(mLastUpdateGauge, mCurrentGauge) == mCurrentGauge) return;
    for (int i = 0; i < std::ssize(mShellIcons); ++i) {
        SceneObject& icon = *mShellIcons[i];
        const bool full = i < AvailableShot();
        // A gauge of 2.4 fills the first two shells, fills the third to 0.4 and leaves the rest
        // empty. The first two count as full.
        icon.Find<Sprite>("Gauge")->Fill = KMath::Saturate(mCurrentGauge - i);
        icon.Find("Effect")->SetActive(full);
        for (const Ref<Tween>& tween : icon.GetAllInChildren<Tween>(Among::All)) {
            tween->Held = !full;
            // Back to the start of the tween, so that a spent shell does not stay frozen halfway.
            if (!full) tween->Sample(0);
        }
    }
}

void VorSkillShot::AddGauge() {
    if (mDisabled) return;
    const int before = AvailableShot();
    mCurrentGauge = std::min(mCurrentGauge + mGaugePerKill, float(mMaxCount));
    // Sounds when a whole charge is completed: from 0.9 to 1.15 it plays, from 1.15 to 1.4 it does
    // not.
    if (AvailableShot() > before) mSkillChargeSound.Play();
}

void VorSkillShot::RefillGauge() {
    mCurrentGauge = mMaxCount;
    mSkillChargeSound.Play();
    UpdateUI();
}

void VorSkillShot::OnTouchHold(VorStageInput::TouchInfo& touch) {
    if (mDisabled || mStage.NotShootable()) return;
    if (VorDevSwitches::Ammo) mCurrentGauge = mMaxCount;
    const Vec2 drag = touch.Drag();
    // StartSkillShot spends a charge, so it is asked last, after the drag has proved long enough.
    if (touch.Down && glm::dot(drag, drag) > mDragThredholdSq && StartSkillShot(drag.x < 0)) touch.HoldPlayer = false;
}

bool VorSkillShot::StartSkillShot(bool shootLeft) {
    // In versus mode the shot to the left is refused, the one to the right is not.
    if (AvailableShot() < 1 || (shootLeft && mStage.Command().IsVersusMode())) return false;
    mCurrentGauge = mInifinyAmmo || VorDevSwitches::Ammo ? mMaxCount : mCurrentGauge - 1;
    mStage.SkillAttack(shootLeft);
    Vor::UserGuide->OnSkillShotOrBulletTime();
    return true;
}

void VorSkillShot::SetDisabled(bool disabled) {
    mDisabled = disabled;
    mGroup->SetActive(!disabled);
}

void VorSkillShot::SetInfinityAmmo(bool infinite) {
    mInifinyAmmo = infinite;
    RefillGauge();
}

} // namespace Vorlane

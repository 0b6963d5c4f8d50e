/*
 * Keeps the score of a run and mirrors it on the HUD. A kill is paid at the bonus of the chain
 * before it, then lengthens the chain and sets the bonus for the next one; a miss or a civilian's
 * death normally ends the chain. Changes to the chain raise mNeedUpdateUI, and UpdateUI rewrites
 * the chain's labels when it next runs unfrozen, while the points glide on every such call.
 * Figures in mExternalData take the place of the live ones on the display until they are cleared.
 */
#include "stage/VorStageStat.h"

#include "app/dev/VorDevSwitches.h"
#include "combat/bosses/VorBossEnemy.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "combat/enemies/VorEnemy.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "foundation/KExtenstion.h"
#include "foundation/KMath.h"
#include "foundation/KUtil.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"
#include "ui/framework/VorRadioUI.h"
#include "ui/framework/VorTickScaler.h"
#include "ui/play/VorHudUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

/// The last row that a chain of that length has reached; null for a short one.
Row<VorGameData::ChainKillDataT> ChainRow(int chainKill) {
    const auto& rows = Vor::GameData->ChainKillData;
    // The rows must be sorted by startCount. The search finds the first row that starts beyond the
    // chain, and the one before it is the last reached: with starts of 5, 10 and 20, a chain of 12
    // gives 2 - 1 = 1, the row of 10, and a chain of 3 gives -1, hence null.
    const auto byStart = [](const auto& row, int count) { return KNaturalOrder()(row->startCount, count); };
    return KUtil::GetAtSafe(rows, KExtenstion::UpperBound(rows, chainKill, byStart) - 1);
}

} // namespace

VorStageStat::VorStageStat(VorStage& stage)
    : mStage(stage), mIamChainKing(stage.MissionData() && stage.MissionData()->type == DailyMissionType::Bullet) {
    SceneObject& hud = stage.Hud().Object();
    VorRadioUI pointGroups(hud, {"Top_Info/Point", "Top_Info/Point_Shoot"});
    mPointUI = pointGroups.Change(stage.IsShootingMode() ? 1 : 0)->Find<Label>("Point_Label");
    mChainKillUI = hud.Find("ChainKill");
    mChainKillUI_Sprite = mChainKillUI->Find<Sprite>("ImageText");
    mChainKillUI_Count = mChainKillUI->Find<Label>("ChainKill_Count/Count_Text");
    mChainKillUI_Bonus = mChainKillUI->Find<Label>("ImageText/Bonus_Text");
    mPointScaler = mPointUI->Object().Get<VorTickScaler>();
    mChainImageScaler = mChainKillUI_Sprite->Object().Get<VorTickScaler>();
    mChainCountScaler = mChainKillUI_Count->Object().Get<VorTickScaler>();
    // Comes last because it needs the widgets found above. mNeedUpdateUI starts out true, so this
    // first call writes the chain's labels as well.
    UpdateUI();
}

void VorStageStat::OnKillEnemy(const VorEnemy& enemy) {
    constexpr int MostPlausiblePoints = 9999;
    constexpr int KingStep = 10;

    // mPointBonus still belongs to the chain without this kill. At 20 per cent an enemy worth 150
    // gives 1.2 * 150 = 180.
    const int points = KMath::Round((mPointBonus * 0.01f + 1) * enemy.Data()->gainPoint);
    // A gain above 9999 is cut to a single point unless the enemy's data marks it as a boss; 9999
    // itself still counts in full.
    mPoint += points > MostPlausiblePoints && enemy.Data()->type != EnemyType::Boss ? 1 : points;
    ++mEnemyKill;
    if (dynamic_cast<const VorBossEnemy*>(&enemy)) ++mBossKill;

    // This branch comes first, so that a king's chain grows by ten even while chains are disabled.
    if (mIamChainKing || VorDevSwitches::ChainKillKing) {
        mChainKill += KingStep;
    } else if (!mDisableChainKill) {
        ++mChainKill;
    }
    mChainKillMax = std::max(mChainKillMax, mChainKill);
    mPointBonus = ApplyChainBonus(mChainKill);
    mNeedUpdateUI = true;
    if (!mFreeze) Pulse();
    // The bonus is left out here, since ReplayChainKillTick works it out from the chain's length.
    mStage.BulletTime().AddBulletAction(ChainKillBulletAction{mPoint, mChainKill});
}

void VorStageStat::OnKillCivilian(const VorGameData::NpcDataT& civilian) {
    // Takes no more than there is, so a penalty cannot push the score below zero: 30 points less a
    // penalty of 50 leave 0.
    mPoint -= std::min(mPoint, civilian.penaltyPoint);
    ++mCivilianKill;
    ResetChainKill();
}

void VorStageStat::OnShotMiss() {
    ++mMissShot;
    ResetChainKill();
}

void VorStageStat::ResetChainKill() {
    if (VorDevSwitches::ChainKillKing) return;
    // The badge is not touched here. UpdateUI hides the whole group for a chain of zero, and the
    // next kill picks the badge anew through ApplyChainBonus.
    mChainKill = mPointBonus = 0;
    mNeedUpdateUI = true;
}

int VorStageStat::ApplyChainBonus(int chainKill) const {
    const auto row = ChainRow(chainKill);
    if (!row) mChainImageScaler->SetBaseScale(1);
    if (!mFreeze) {
        // Without a row too, or a new chain would begin under the badge of the old one.
        mChainKillUI_Sprite->Name = row ? row->spriteName : "";
        mChainKillUI_Sprite->Object().SetActive(!mChainKillUI_Sprite->Name.empty());
        if (row) mChainImageScaler->SetBaseScale(row->spriteScale);
    }
    if (!row) return 0;
    // The player's own bonus counts only on a row that grants one itself, and a negative one
    // counts as zero. With a row of 10, an own bonus of 6 and a rate of 0.5 the result is 8.
    const int ownBonus = row->bonusPointRate > 0 ? std::max(mStage.Player()->Stat().pointBonus, 0) : 0;
    return KMath::Round(mPointBonusRate * (row->bonusPointRate + ownBonus));
}

std::string VorStageStat::GetChainKillSpriteName(int chainKill) {
    const auto row = ChainRow(chainKill);
    return row ? row->spriteName : "";
}

void VorStageStat::SetPointBonusRate(int rate) {
    mPointBonusRate = rate * 0.01f;
    // Worked out again at once, so that a running chain takes the new rate before its next kill.
    mPointBonus = ApplyChainBonus(mChainKill);
    mNeedUpdateUI = true;
}

void VorStageStat::SetBulletTimeFreeze(bool freeze) {
    mFreeze = freeze;
    // Set directly, because UpdateUI returns early while the display is frozen and could not hide
    // the group.
    mChainKillUI->SetActive(mChainKill > 0 && !mFreeze && !mDisableChainKill);
}

void VorStageStat::ReplayChainKillTick(std::optional<ChainKillBulletAction> tick) {
    mExternalData = tick;
    // Lifted before ApplyChainBonus runs, which leaves the badge alone while frozen; UpdateUI can
    // then draw the tick too.
    mFreeze = false;
    mNeedUpdateUI = true;
    if (!mExternalData) return;
    mExternalData->Bonus = ApplyChainBonus(mExternalData->ChainKill);
    Pulse();
}

void VorStageStat::OnRevive() {
    mChainKillUI->SetActive(false);
    UpdateUI();
}

void VorStageStat::OnStageFinished() {
    mFreeze = false;
    mExternalData.reset();
    // Jumps to the final score, which the label would otherwise still be gliding towards.
    mPointInterpValue = mPoint;
    UpdateUI();
}

void VorStageStat::ResetChainKillScale() const {
    mChainImageScaler->Reset();
}

void VorStageStat::Pulse() const {
    for (const auto& scaler : {mPointScaler, mChainImageScaler, mChainCountScaler})
        scaler->Tick();
}

void VorStageStat::UpdateUI() {
    constexpr float CatchUpEachFrame = 0.2f;
    if (mFreeze) return;
    const auto shown = mExternalData.value_or(ChainKillBulletAction{mPoint, mChainKill, mPointBonus});
    // Each call closes a fifth of the gap, whatever the frame's length: from 0 towards 100 it goes
    // 20, 36, 48.8.
    mPointInterpValue = KMath::Lerp(mPointInterpValue, shown.Point, CatchUpEachFrame);
    mPointUI->Text = KExtenstion::ToCommaString(KMath::Round(mPointInterpValue));

    if (!std::exchange(mNeedUpdateUI, false)) return;
    mChainKillUI->SetActive(shown.ChainKill > 0 && !mDisableChainKill);
    mChainKillUI_Count->Text = std::to_string(shown.ChainKill);
    mChainKillUI_Bonus->Text = fmt::format("Point +{0}%", shown.Bonus);
}

} // namespace Vorlane

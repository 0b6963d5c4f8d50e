// The lessons that interrupt a fight. Their positions are those of the HUD's template.

#include "combat/VorCivilian.h"
#include "combat/bosses/VorBossAPCEnemy.h"
#include "combat/bosses/VorBossAgentEnemy.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "engine/render/Camera.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "stage/VorStage.h"
#include "stage/camera/VorStageCamera.h"
#include "stage/controls/VorDodge.h"
#include "stage/controls/VorSkillShot.h"
#include "stage/script/VorStagePhase.h"
#include "ui/framework/VorUIUtil.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorHudUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using enum LocalBitFlags;

// Opens lessons during a fight, in answer to spawns, kills, boss attacks and hostage scenes that
// the stage reports. OnStageStart has to come first: it locks the abilities not yet taught and
// starts a fresh daily record. A lesson is then checked for being due, marked as given in a local
// flag or in that record, and opened with PauseAndGuide; calls that alter the open step, such as
// WaitForKill or ShowHandAfterTexts, follow it. Since FirstTime marks as it asks, it stands last
// in its conditions, after the cheaper or more general tests.
constexpr float ChestHeight = 1;
/// The new enemy is seen for a moment before the eye is drawn to an ability.
constexpr float AbilityDelay = 0.5f;

// Ties an enemy type to its one-time flag and its text. With waitsForKill the step ends when that
// enemy falls, otherwise with a touch.
struct EnemyGuide {
    EnemyType type;
    LocalBitFlags flag;
    const char* messageId;
    bool waitsForKill;
};

constexpr EnemyGuide EnemyGuides[] = {
    {EnemyType::Balance, Guide_EnemyBalance, "EnemyBalance", true},
    {EnemyType::Tanker, Guide_EnemyTanker, "EnemyTanker", true},
    {EnemyType::Cyborg, Guide_EnemyCyborg, "EnemyCyborg", true},
    {EnemyType::APC, Guide_EnemyAPC, "EnemyAPC", false},
    {EnemyType::Boss, Guide_EnemyBoss, "EnemyBoss", false},
};

/// A finished stage takes no touches, so a lesson that began then could never end.
bool CanInterrupt() {
    // Without a stage the answer is false too, so callers may use Vor::Stage freely after a true
    // one.
    return Vor::Stage && !Vor::Stage->IsFinished();
}

template <class T>
bool Is(VorNpcBase& npc) {
    // The cast of a pointer yields null on a mismatch instead of throwing, and also accepts
    // classes derived from T.
    return dynamic_cast<T*>(&npc) != nullptr;
}

/// The message goes to the NPC's side of the screen, above those in front and below those at the back.
Pivot MessagePivotFor(int spawnIndex) {
    using enum Pivot;
    // The pivot is the corner of the text that is pinned down, so BottomLeft lets it spread up and
    // to the right. Slot 5 gives TopRight, while -1 or 6 falls back to Top.
    constexpr std::array BySlot = {BottomLeft, BottomLeft, TopLeft, BottomRight, BottomRight, TopRight};
    return spawnIndex >= 0 && spawnIndex < std::ssize(BySlot) ? BySlot[spawnIndex] : Top;
}

Vec2 ChestOf(const VorNpcBase& npc) {
    return Vor::Stage->Hud().WorldToViewport(npc.Position(), ChestHeight);
}

/// A design position on the HUD. The bottom bar is lifted on a cut-out screen, and whatever points at it goes along.
Vec2 OnHud(float x, float y) {
    using enum VorUserGuide::Pivot;
    // The sign picks the edge: 400 is measured from the top and is never lifted. With an offset of
    // 30, -418 becomes -388.
    if (y > 0) return VorUserGuide::ViewportPos(x, y, Center, Top);
    const float lift = VorUIUtil::IsDiffrentFromSafeArea() ? VorUIUtil::AdjustBottomAnchorOffset : 0;
    return VorUserGuide::ViewportPos(x, y + lift, Center, Bottom);
}

void BlinkOnHud(std::string_view path, float seconds) {
    constexpr int Flashes = 4;
    VorUserGuide::Blink(Vor::Stage->Hud().Object().Find(path), seconds, Flashes);
}

} // namespace

void VorUserGuide::OnStageStart() {
    const VorStage& stage = *Vor::Stage;
    // An ability stays locked until its lesson, where GuideSkillShot or GuideBulletTime unlocks
    // it.
    if (LocalBitFlagsExt::IsOff(Guide_SkillShot)) stage.SkillShot().SetDisabled(true);
    if (LocalBitFlagsExt::IsOff(Guide_BulletTime)) stage.BulletTime().SetDisabled(true);

    const auto& mission = stage.MissionData();
    // Assigning the whole record also resets the marks of what was shown, as members not named
    // here return to false. A stage without mission data gets no daily lessons.
    mDaily = {.mGuideAPCDaily = mission && mission->goalType == StageGoalType::BossKill,
              .mGuideHostageActionDaily = mission && mission->goalType == StageGoalType::Rescue};
}

// New faces

void VorUserGuide::PauseAndGuide(VorNpcBase& npc, const std::string& messageId) {
    // Held in the middle of a dodge, the player could never shoot.
    Vor::Stage->Dodge().MakeDodgeFinish();
    // The vehicle gets a fixed place on the screen and a larger ring; the others are ringed at the
    // chest, wherever they stand.
    if (Is<VorBossAPCEnemy>(npc)) {
        PauseAndGuide(
            {.Anchor = ViewportPos(392, 0), .MessageId = messageId, .MessagePos = ScreenCenter, .Scale = {4, 5}});
        return;
    }
    PauseAndGuide({.Anchor = ChestOf(npc), .MessagePivot = MessagePivotFor(npc.SpawnIndex), .MessageId = messageId});
    // A civilian is announced before having walked in.
    if (Is<VorCivilian>(npc)) npc.SetTimeRate(1);
}

void VorUserGuide::OnSpawn(VorNpcBase& npc) {
    if (!CanInterrupt()) return;
    if (auto* enemy = dynamic_cast<VorEnemy*>(&npc)) {
        // An enemy who is already finished is not introduced, but the spawn still counts for the
        // phase check below.
        if (!enemy->Finished()) GuideNewEnemy(*enemy);
    } else if (FirstTime(Guide_Npc)) {
        PauseAndGuide(npc, "Npc");
    }
    CheckSpawnPhase(Vor::Stage->Phase().RepeatCount(), Vor::Stage->Phase().PhaseIndex());
}

void VorUserGuide::GuideNewEnemy(VorEnemy& enemy) {
    // The very first enemy gets only the general lesson. The return leaves the flag of its type
    // unset, so the type is explained when the next one of its kind appears.
    if (FirstTime(Guide_EnemyAppear)) {
        PauseAndGuide(enemy, "EnemyAppear");
        return WaitForKill(enemy);
    }
    for (const EnemyGuide& guide : EnemyGuides) {
        // The type is compared first, or the flags of all the other types would be used up by this
        // enemy.
        if (guide.type != enemy.Data()->type || !FirstTime(guide.flag)) continue;
        PauseAndGuide(enemy, guide.messageId);
        // Has to follow the pause, because it replaces the touch that the step was opened with.
        if (guide.waitsForKill) WaitForKill(enemy);
    }
}

void VorUserGuide::WaitForKill(VorEnemy& enemy) {
    // Taps alone kill neither a boss nor whoever hides behind a hostage.
    if (Is<VorBossEnemy>(enemy) || enemy.Hostage()) return;
    // From here on the step is tied to this one enemy; OnKillEnemy ends it when IsGuideShootable
    // accepts the one that fell.
    mResumeCondition = ResumeCondition::Kill;
    mKillGuideEnemy = enemy;
    FitMessageBox();
}

void VorUserGuide::OnKillEnemy(VorEnemy& enemy, bool afterDeathAnim) {
    if (!CanInterrupt()) return;
    // Also after the fade, for an enemy who left without being killed.
    if (IsGuideShootable(enemy)) ResumeStage();
    // On a call made before the death animation is over, the flag is not touched, so the lesson on
    // points waits for the later call.
    if (afterDeathAnim && FirstTime(Guide_EnemyKill)) GuidePoints();
}

void VorUserGuide::GuidePoints() {
    PauseAndGuide({.Anchor = OnHud(10, 400), .MessagePivot = Flint::Pivot::Top, .MessageId = "EnemyKill"});
    BlinkOnHud("Top_Info/Point", 1.5f);
    // The touch that ends this step opens the next, which explains the neighbouring item of the
    // top bar.
    mNextStep = Bind(this, &VorUserGuide::GuideExemption);
}

void VorUserGuide::GuideExemption() {
    PauseAndGuide(
        {.Anchor = OnHud(-235, 380), .MessagePivot = Flint::Pivot::Top, .MessageId = "Exemption", .Scale = Vec2(1.5f)});
    BlinkOnHud("Top_Info/MissShotCover", 1.5f);
}

// The two abilities

void VorUserGuide::CheckSpawnPhase(int repeatCount, int phaseIndex) {
    // Only the first pass through a phase teaches; its repeats are ignored.
    if (repeatCount != 0) return;
    const StageId stageId = Vor::Stage->StageId();
    // A row for stage 2 and phase 1 matches only there, and an empty row matches nowhere.
    const auto isNow = [&](const TutorialEvent& event) {
        return event && event->stageId == stageId.Index() && event->phaseIndex == phaseIndex;
    };

    if (stageId.Type() == StageType::Staging) {
        if (isNow(mSkillShotEvent) && FirstTime(Guide_SkillShot)) GuideSkillShot("SkillShot");
        if (isNow(mBulletTimeEvent) && FirstTime(Guide_BulletTime)) GuideBulletTime("BulletTime");
    } else if (stageId.Type() == StageType::Mission) {
        // The exchange returns the old value and sets the mark, so it lets the first call through
        // and stops later ones. It is not reached while the event is not due, which keeps the mark
        // unset until then.
        if (isNow(mDailySkillShotEvent) && !std::exchange(mDaily.mGuideSkillShotDaily, true)) {
            Vor::Stage->SkillShot().SetInfinityAmmo(true);
            GuideSkillShot("SkillShot_Daily");
        }
        if (isNow(mDailyBulletTimeEvent) && !std::exchange(mDaily.mGuideBulletTimeDaily, true))
            GuideBulletTime("BulletTime_Daily");
    }
}

// Shared by the ability's own lesson and the one on the vehicle. The text's lower edge lies 180
// design units above the ring's centre, at -238 against -418.
void VorUserGuide::PointAtSkillShot(std::string messageId, float delay, ResumeCondition until) {
    PauseAndGuide({.Anchor = OnHud(140, -418),
                   .MessagePivot = Flint::Pivot::Bottom,
                   .MessageId = std::move(messageId),
                   .Delay = delay,
                   .MessagePos = OnHud(140, -238),
                   .Scale = Vec2(2.1f),
                   .Until = until});
    BlinkOnHud("Bottom_Info/Skill Shot", 2);
}

void VorUserGuide::GuideSkillShot(std::string messageId) {
    PointAtSkillShot(std::move(messageId), AbilityDelay, ResumeCondition::SkillShot);
    ShowHandAfterTexts("SkillShot");
    // The step waits for the ability to be used, so it must be unlocked and charged, or the player
    // could not get on.
    Vor::Stage->SkillShot().SetDisabled(false);
    Vor::Stage->SkillShot().RefillGauge();
}

void VorUserGuide::GuideBulletTime(std::string messageId) {
    PauseAndGuide({.Anchor = OnHud(-100, -388),
                   .MessagePivot = Flint::Pivot::Bottom,
                   .MessageId = std::move(messageId),
                   .Delay = AbilityDelay,
                   .MessagePos = OnHud(-100, -238),
                   .Scale = Vec2(1.5f),
                   .Until = ResumeCondition::BulletTime});
    BlinkOnHud("Bottom_Info/Bullet Time", 2);
    ShowHandAfterTexts("BulletTime");
    // As with the skill shot, the lock from OnStageStart is lifted and the gauge filled, since
    // only the ability's use is awaited.
    Vor::Stage->BulletTime().SetDisabled(false);
    Vor::Stage->BulletTime().RefillGauge();
}

void VorUserGuide::OnSkillShotOrBulletTime() {
    // The hook is not told which ability was used, so the condition of the open step decides. The
    // second call is made only if the first ended nothing; otherwise one use could end two steps.
    if (!ResumeOn(ResumeCondition::SkillShot)) ResumeOn(ResumeCondition::BulletTime);
}

// The bosses

void VorUserGuide::OnBossAttack(VorBossEnemy& boss, Vec3 targetPos) {
    constexpr float MarkShownSeconds = 0.5f;
    const bool isVehicle = Is<VorBossAPCEnemy>(boss);
    const LocalBitFlags flag = isVehicle ? Guide_APC_Attack : Guide_Boss_Attack;
    // A flag that is on silences the lesson in ordinary stages, but a boss mission still gives it
    // until the run's own mark is set.
    if (LocalBitFlagsExt::IsOn(flag) && (!mDaily.mGuideAPCDaily || mDaily.mGuideAPCDailyAttack)) return;

    const std::string messageId = isVehicle ? "ChallengeMode_ArmoredForces_02" : "ChallengeMode_ShowDown_03";
    // Nothing is marked as taught yet, because GuideDodge may still find that the moment does not
    // suit.
    KExtenstion::DelayedCall(Vor::Stage, MarkShownSeconds,
                             Bind(this, &VorUserGuide::GuideDodge, flag, messageId, targetPos));
}

void VorUserGuide::GuideDodge(LocalBitFlags flag, const std::string& messageId, Vec3 targetPos) {
    constexpr float KneeHeight = 0.52f;
    const Vec2 besidePlayer(0.05f, 0);
    // Nobody can dodge in a duel; the next mark will try again.
    if (!Vor::Stage || Vor::Stage->NotShootable() || Vor::Stage->TimeAction()) return;
    // A boss mission notes the lesson in the run's record and leaves the lasting flag as it is.
    if (mDaily.mGuideAPCDaily)
        mDaily.mGuideAPCDailyAttack = true;
    else
        FirstTime(flag);

    Vor::Stage->Dodge().MakeDodgeFinish();
    // The ring lies on the place under attack, and the hand stands a little to its right: a mark
    // at x 0.40 puts the hand at 0.45.
    const Vec2 mark = Vor::Stage->Hud().WorldToViewport(targetPos, KneeHeight);
    PauseAndGuide({.Anchor = mark,
                   .MessageId = messageId,
                   .MessagePos = ScreenCenter,
                   .Scale = {2, 2.5f},
                   .Until = ResumeCondition::Dodge});
    ShowHandAfterTexts("Dodge", mark + besidePlayer);
}

void VorUserGuide::GuideSkillShotOnAPC() {
    // It follows the lesson on dodging, once that has been learnt.
    if (!CanInterrupt()) return;
    // The daily route is tried first, and when it succeeds the lasting flag is not spent. In that
    // route mGuideAPCDailyAttack says that dodging was taught, and mGuideAPCDailyDodge records
    // this lesson.
    const bool due = (mDaily.mGuideAPCDailyAttack && !std::exchange(mDaily.mGuideAPCDailyDodge, true)) ||
                     (LocalBitFlagsExt::IsOn(Guide_APC_Attack) && FirstTime(Guide_APC_SkillShot));
    if (!due) return;
    Vor::Stage->Dodge().MakeDodgeFinish();
    // The ability is only pointed out here: a touch ends the step, whether or not a shot follows.
    PointAtSkillShot("ChallengeMode_ArmoredForces_03", 0, ResumeCondition::Touch);
}

// The rescue and the duel

void VorUserGuide::OnEnterHostageAction(VorEnemy& enemy) {
    // In a rescue mission FirstTime is not even called, so the text comes at each entry and the
    // flag keeps its value. Elsewhere the flag allows it once.
    if (!CanInterrupt() || (!mDaily.mGuideHostageActionDaily && !FirstTime(Guide_HostageAction))) return;
    PauseAndGuide(
        {.Anchor = ChestOf(enemy), .MessageId = "ChallengeMode_RescueHostages_01", .MessagePos = ScreenCenter});
}

bool VorUserGuide::GuideHostageEnemy(VorEnemy& enemy) {
    if (!CanInterrupt()) return false;
    const bool isRival = Is<VorBossAgentEnemy>(enemy);
    const bool dueToday = mDaily.mGuideHostageActionDaily && !std::exchange(mDaily.mGuideHostageActionDailyHead, true);
    // In a rescue mission the first call of the run passes without spending a flag. After that, as
    // in other stages, the rival and the other enemies each have a flag of their own.
    if (!dueToday && !FirstTime(isRival ? Guide_Boss_Hostage : Guide_Speed_Hostage)) return false;

    // The aim point is worked out on the screen through the sub camera and then converted, as a
    // step's points are in the viewport.
    PauseAndGuide({.Anchor = Vor::Stage->Hud().ScreenToViewport(enemy.GetHeadAimScreenPos(*Vor::Camera->SubCamera())),
                   .MessageId = isRival ? "ChallengeMode_ShowDown_Hostage" : "ChallengeMode_RescueHostages_A",
                   .MessagePos = ScreenCenter,
                   .Until = ResumeCondition::HostageTouch});
    return true;
}

bool VorUserGuide::GuideBossTap() {
    if (!FirstTime(Guide_Boss_Tap)) return false;
    PauseAndGuide({.Anchor = ScreenCenter,
                   .MessageId = "ChallengeMode_ShowDown_07",
                   .MessagePos = ViewportPos(0, -160),
                   .Until = ResumeCondition::BossTap});
    // Must follow the pause, which sets up the message that is hidden here.
    SetGuideMessageVisible(false);
    return true;
}

bool VorUserGuide::GuideBossSlide(Vec2 viewportPos) {
    // The flag is the only test made here, so the caller has to pick a moment in which the slide
    // can be done.
    if (!FirstTime(Guide_Boss_Slide)) return false;
    // No message position is given, so the text goes beside the ring, which lies wherever the
    // caller wants the slide.
    PauseAndGuide({.Anchor = viewportPos,
                   .MessagePivot = Flint::Pivot::Bottom,
                   .MessageId = "ChallengeMode_ShowDown_08",
                   .Until = ResumeCondition::BossSlide});
    SetGuideMessageVisible(false);
    return true;
}

} // namespace Vorlane

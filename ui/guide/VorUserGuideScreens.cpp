// The lessons of the lobby and its screens. Their positions are those of the screens' templates.

#include "app/VorContext.h"
#include "app/VorString.h"
#include "app/model/VorAccountEvents.h"
#include "app/platform/VorEventTracking.h"
#include "app/platform/VorPlatform.h"
#include "app/storage/VorLocalData.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "ui/VorMainUI.h"
#include "ui/VorUpgradeUI.h"
#include "ui/framework/VorUIManager.h"
#include "ui/framework/VorUIUtil.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorPopupUI.h"
#include "ui/play/VorRushModeUI.h"
#include "ui/play/VorStageResultUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using enum LocalBitFlags;
using Edge = VorUserGuide::Pivot;

// Runs the lessons outside a fight: each screen calls its hook on opening, and the hook opens a
// step if the local flags say that it is due. PointAt leaves the highlighted control usable, and
// the screen's own button hook then ends the step through ResumeOn; Explain lets a touch anywhere
// turn the page. Lessons of several steps put the next one into mNextStep after opening the
// current one. The hooks also refresh the notification icons of the screens they serve.
constexpr std::string_view AchieveBadge = "Anchor_Right/Setting/Achieve_Button/Icon_Notification";

// A screen's sides move inwards around a cut-out, and the highlight must move with them.

Vec2 OnLeftSide(float x, float y, Edge heightPivot = Edge::Center) {
    // The shift is added here and subtracted on the right side, so both move towards the middle;
    // without a cut-out it is 0.
    const float shift = VorUIUtil::IsDiffrentFromSafeArea() ? VorUIUtil::AdjustLeftAnchorOffset : 0;
    return VorUserGuide::ViewportPos(x + shift, y, Edge::Left, heightPivot);
}

Vec2 OnRightSide(float x, float y, Edge heightPivot) {
    const float shift = VorUIUtil::IsDiffrentFromSafeArea() ? VorUIUtil::AdjustRightAnchorOffset : 0;
    return VorUserGuide::ViewportPos(x - shift, y, Edge::Right, heightPivot);
}

Vec2 AtBottom(float x, float y) {
    return VorUserGuide::ViewportPos(x, y, Edge::Center, Edge::Bottom);
}

} // namespace

// Raises flags from the account's progress, which the local storage may not reflect, and never
// lowers one. With stage 5 cleared, both abilities and the rush mode are marked, but the ranking,
// which needs stage 8, is not.
void VorUserGuide::OnLogin(const VorAccount& account) {
    const int cleared = account.GetMaxClearedStageId();
    if (cleared >= TutorialCompleteStageId) {
        for (const auto& [flag, stage] : {std::pair{Guide_SkillShot, TutorialCompleteStageId},
                                          {Guide_BulletTime, TutorialCompleteStageId},
                                          {Guide_RushMode, RushEnabledStageId},
                                          {Guide_RankingMode, RankingEnabledStageId}}) {
            if (cleared >= stage) LocalBitFlagsExt::Set(flag, true);
        }
        Vor::LocalData->Save();
    }
    const auto& events = Vor::GameData->TutorialEvent;
    // CheckSpawnPhase compares these four rows with the running stage and phase.
    mSkillShotEvent = events.at("SkillShot");
    mBulletTimeEvent = events.at("BulletTime");
    mDailySkillShotEvent = events.at("Daily_SkillShot");
    mDailyBulletTimeEvent = events.at("Daily_BulletTime");
}

void VorUserGuide::PointAt(const Step& step) {
    PauseAndGuide(step);
    // The border's empty lambda takes the touch and does nothing, while the centre has no action
    // at all, so a touch there reaches the control beneath.
    SetHighlightModalAction([] {}, {});
}

void VorUserGuide::Explain(const Step& step) {
    PauseAndGuide(step);
    // Border and centre share this action, so it makes no difference where the player touches.
    SetHighlightModalAction([] { Vor::UserGuide->OnTouchDown(); });
}

// The lobby

void VorUserGuide::OnMainUI_AfterAttendanceCheck() {
    if (LocalBitFlagsExt::IsOn(Guide_StoryModeButton)) return CheckRushModeButton();
    // The flag is set only when the button is pressed, so a lesson broken off before that comes
    // again.
    GuideModeButton(100, ResumeCondition::StoryModeButton);
    Vor::MainUI->AllowedButton = LobbyUI::StoryMode;
}

void VorUserGuide::CheckRushModeButton() {
    // The rush mode must be unlocked first; the second flag is set by OnRushModeUI once the screen
    // has been entered.
    if (LocalBitFlagsExt::IsOff(Guide_RushMode) || LocalBitFlagsExt::IsOn(Guide_RushModeButton)) return;
    GuideModeButton(-140, ResumeCondition::RushModeButton);
    Vor::MainUI->AllowedButton = LobbyUI::RushMode;
}

void VorUserGuide::GuideModeButton(float y, ResumeCondition until) {
    // Ring and hand share the button's height, 100 for the story and -140 for the rush, and differ
    // only in x.
    PointAt({.Anchor = OnLeftSide(-320, y), .Scale = {4.2f, 0.8f}, .Until = until});
    ShowHandGuide(OnLeftSide(-150, y), "StageMode");
}

void VorUserGuide::OnMainUI_OnStoryModeButton() {
    // A press made while no such step is open leaves the flag alone, so it does not use up the
    // lesson.
    if (ResumeOn(ResumeCondition::StoryModeButton)) FirstTime(Guide_StoryModeButton);
}

// The story

void VorUserGuide::OnStageModeUI(SceneObject& screen) {
    // Being here once is what puts out the story button's notification in the lobby.
    if (FirstTime(Guide_StageMode)) VorAccountEvents::FireLocalUpdate();
    screen.Find("Anchor_Left/Upgrade_Button/Icon_Notification")->SetActive(HaveUpgradableItem());
    screen.Find(AchieveBadge)->SetActive(HaveAchievementReward());
    if (LocalBitFlagsExt::IsOn(Guide_FirstStageSelect)) return;

    PointAt({.Anchor = ViewportPos(-422, 142), .Scale = Vec2(1.8f), .Until = ResumeCondition::SelectStage});
    ShowHandGuide(ViewportPos(-366, 82), "StageMode");
    // The highlight has a fixed position, so a scrolled list would carry the stage away from under
    // it.
    screen.Get<StagePickerUI>()->DisableScroll = true;
}

void VorUserGuide::OnStageModeUI_SelectStage() {
    if (ResumeOn(ResumeCondition::SelectStage)) FirstTime(Guide_FirstStageSelect);
}

// The ranking

void VorUserGuide::OnRankingModeUI(SceneObject& screen) {
    if (!FirstTime(Guide_RankingButtonNoti)) return;
    VorAccountEvents::FireLocalUpdate();
    Explain({.Anchor = OnLeftSide(-420, -40),
             .MessageId = "RankingMode",
             .MessagePos = ViewportPos(0, 200, Edge::Center, Edge::Top),
             .Scale = {3, 4.5f}});
    mNextStep = Bind(this, &VorUserGuide::GuideDifficulty, ObjectRef(screen));
}

void VorUserGuide::GuideDifficulty(const ObjectRef& screen) {
    // The screen may have gone by the time the previous page is turned; there is then nothing to
    // point at.
    if (!screen) return ResumeStage();
    PauseAndGuide(
        {.Anchor = AtBottom(0, -219), .MessageId = "Difficulty", .MessagePos = AtBottom(0, -133), .Scale = {3, 0.7f}});
    Blink(screen->Find("Select_Difficulty/Button_Arrow_L"), 1.5f, 4);
    Blink(screen->Find("Select_Difficulty/Button_Arrow_R"), 1.5f, 4);
    // Unlike in Explain, the border only swallows the touch: the player has to tap the highlight
    // itself to finish.
    SetHighlightModalAction([] {}, Bind(this, &VorUserGuide::ResumeStage));
}

// The rush

bool VorUserGuide::OnRushModeUI(VorRushModeUI& screen) {
    screen.Object().Find(AchieveBadge)->SetActive(HaveAchievementReward());
    if (!FirstTime(Guide_RushModeButton)) return false;
    // The stages stay hidden through both pages of text, until GuideRushStage shows them again.
    screen.ShowStageSelection(false);
    Explain(
        {.Anchor = ScreenCenter, .MessageId = "ChallengeMode_Overall", .MessagePos = ScreenCenter, .Scale = Vec2(10)});
    mNextStep = Bind(this, &VorUserGuide::GuideRushHeroes, Ref<VorRushModeUI>(screen));
    return true;
}

void VorUserGuide::GuideRushHeroes(const Ref<VorRushModeUI>& screen) {
    Explain({.Anchor = OnRightSide(330, -292, Edge::Bottom),
             .MessageId = "ChallengeMode_Overall2",
             .MessagePos = AtBottom(230, -180),
             .Scale = {4.5f, 0.8f}});
    mNextStep = Bind(this, &VorUserGuide::GuideRushStage, screen);
}

void VorUserGuide::GuideRushStage(const Ref<VorRushModeUI>& screen) {
    // Comes before the early return below, which would otherwise leave the selection hidden.
    if (screen) screen->ShowStageSelection(true);
    // The step waits for a tap on the first stage, which must be there to be tapped.
    const auto& today = VorRushModeUI::LastRushInfo;
    if (!screen || (today && today->Progress > 0)) return ResumeStage();
    PointAt({.Anchor = ViewportPos(-470, 10), .Scale = {2, 3.5f}, .Until = ResumeCondition::SelectRush});
}

// The result, and the first upgrade

void VorUserGuide::OnStageResultUI(SceneObject& screen, int packedStageId, bool firstClear, bool success) {
    // Refreshed for every result, also for those that the next line turns away from the lessons.
    screen.Find("Anchor_Left/Upgrade/Background_button/Icon_Notification")->SetActive(HaveUpgradableItem());
    if (!StageId::IsStaging(packedStageId) || !firstClear || !success) return;

    if (packedStageId == TutorialCompleteStageId) {
        VorEventTracking::TrackTutorialCompleted();
    } else if (packedStageId == RushEnabledStageId) {
        // The press is reported to OnUpgradeButtonOnStageResult, whose true answer tells the
        // screen that the guide had asked for it.
        PointAt({.Anchor = OnLeftSide(-450, -300, Edge::Bottom),
                 .MessageId = "Upgrades_Attack",
                 .MessagePos = AtBottom(-250, -150),
                 .Scale = {2.2f, 1.2f},
                 .Until = ResumeCondition::UpgradeUI});
    } else if (packedStageId == RankingEnabledStageId) {
        AnnounceRanking();
    }
}

void VorUserGuide::AnnounceRanking() {
    constexpr float BreathSeconds = 0.5f;
    const auto askForReview = [] {
        VorPopupUI::YesNo(Vor::String->Guide("StoreReview"), [] { Vor::Platform->OpenAppPage(); });
    };
    // The second popup is started by the closing of the first, half a second later, so the two
    // never stand on top of each other.
    VorPopupUI::MsgBox(Vor::String->Guide("RankingModeReady"),
                       [=] { KExtenstion::DelayedCall(Vor::Context, BreathSeconds, askForReview); });
}

bool VorUserGuide::OnStageResultNextButton(SceneObject& screen, int packedStageId) {
    // The stage is compared first because FirstTime sets the flag as it asks; the other way round,
    // any stage would use up the offer.
    if (packedStageId != GuideUpgradeOnNextStageId || !FirstTime(Guide_NormalStageUpgrade)) return false;
    // Yes opens the upgrade screen, No goes on as the button would have done. Should OnNextButton
    // ask here again, the flag is already set and the answer is false.
    VorPopupUI::YesNo(
        Vor::String->Guide("StageMode_Death_Popup"), [] { Vor::UIManager->AddLayer<VorUpgradeUI>("Upgrade"); },
        Bind(&*screen.Get<VorStageResultUI>(), &VorStageResultUI::OnNextButton), /*callbackAfterClose=*/true);
    return true;
}

void VorUserGuide::GuideUpgrade() {
    constexpr float Delay = 0.5f;
    // Around a cut-out this screen's sides move in, but nothing on it moves up or down, and neither does the ring.
    PauseAndGuide({.Anchor = OnLeftSide(-430, 133, Edge::Top), .Delay = Delay, .Scale = {3.1f, 0.9f}});
    // The second step also keeps the default condition, a touch, and sets no next step, so the
    // lesson ends with it.
    mNextStep = [] {
        Vor::UserGuide->PauseAndGuide({.Anchor = AtBottom(0, -280), .Delay = Delay, .Scale = {1.6f, 0.8f}});
    };
}

} // namespace Vorlane

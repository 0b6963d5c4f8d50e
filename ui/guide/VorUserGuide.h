#pragma once

#include "app/Vor.h"
#include "app/model/VorGameData.h"
#include "app/storage/LocalBitFlags.h"
#include "engine/host/Clock.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Canvas.h"

#include <deque>

namespace Vorlane {

class VorBossEnemy;
class VorEnemy;
class VorNpcBase;
class VorRushModeUI;

/// Teaches the game by interrupting it, and lights the badges that point to what is waiting. A step of a lesson holds
/// the stage, darkens all but one thing, says a few words and waits until the player has done what it asks. The screens
/// and the stage tell it what happens through the hooks below; the local flags remember which lessons were given.
/// One lives in Vor::UserGuide for the whole run.
class VorUserGuide : public Flint::RefTarget {
public:
    using ObjectRef = Flint::Ref<Flint::SceneObject>;

    static constexpr int TutorialCompleteStageId = 1;
    static constexpr int RushEnabledStageId = 4;
    static constexpr int RankingEnabledStageId = 8;
    static constexpr int GuideUpgradeOnNextStageId = 8;
    /// From the highlight's centre to its message, in screen heights.
    static constexpr float HighlightRadius = 150.f / 720;
    /// A touch that was meant for the fight must not wipe a text away unread.
    static constexpr float SwallowSeconds = 0.5f;
    static inline const Flint::Vec2 ScreenCenter{0.5f};

    /// What ends the open step.
    enum class ResumeCondition {
        Invalid,
        Touch,
        Kill,
        SkillShot,
        BulletTime,
        ChangeDifficulty,
        StoryModeButton,
        SelectStage,
        UpgradeUI,
        RushModeButton,
        SelectRush,
        HostageTouch,
        BossTap,
        BossSlide,
        Dodge
    };

    /// The edge from which a position of the design keeps its distance.
    enum class Pivot { Center, Top, Bottom, Left, Right };

    /// Points are in the viewport.
    struct Step {
        Flint::Vec2 Anchor;
        /// The point of the text that lies on the message's position.
        Flint::Pivot MessagePivot = Flint::Pivot::Center;
        /// Names the texts "Guide_" + id, then "_1", "_2" and so on. Empty shows no message.
        std::string MessageId;
        /// Before the highlight closes in.
        float Delay = 0;
        /// Beside the highlight unless given.
        std::optional<Flint::Vec2> MessagePos;
        Flint::Vec2 Scale{2};
        ResumeCondition Until = ResumeCondition::Touch;
    };

    VorUserGuide();

    // Steps

    void PauseAndGuide(const Step& step);
    void PauseAndGuide(VorNpcBase& npc, const std::string& messageId);
    /// Ends the open step, which may lead to the lesson's next one.
    void ResumeStage();
    /// Ends the whole lesson, because what it speaks of has gone.
    void Dismiss();
    /// True when the guide took the touch.
    bool OnTouchDown();

    bool GuideClosed() const { return mGuideClosed; }
    ResumeCondition Condition() const { return mResumeCondition; }
    const std::string& MessageId() const { return mMessageId; }
    const Flint::Ref<VorEnemy>& KillGuideEnemy() const { return mKillGuideEnemy; }
    /// Whether a touch anywhere moves the lesson on.
    bool AwaitsTouch() const;
    bool IsGuideShootable(const Flint::Ref<VorNpcBase>& npc) const;
    bool IsHostageTouch() const { return mResumeCondition == ResumeCondition::HostageTouch; }

    void SetGuideMessageVisible(bool show);
    /// Replaces the hand that is showing. The zero point means the screen's centre.
    ObjectRef ShowHandGuide(Flint::Vec2 viewportPos, std::string_view handType);
    /// An area without an action lets touches through to the screen.
    void SetHighlightModalAction(const Flint::Action& border, Flint::Action center);
    void SetHighlightModalAction(const Flint::Action& action) { SetHighlightModalAction(action, action); }
    void ClearGuideMessage(bool highlightOnly);
    void LoadGuideMessage(const std::string& messageId);
    void ShowNextMessage();
    void SetUIViewportPos(Flint::SceneObject& object, Flint::Vec2 viewportPos) const;
    /// The viewport point of a position on the 1280 x 720 design, measured from its centre.
    static Flint::Vec2 ViewportPos(float x, float y, Pivot widthPivot = Pivot::Center,
                                   Pivot heightPivot = Pivot::Center);
    static void Blink(const ObjectRef& object, float duration, int count);

    // Lessons on the screens

    /// Throws when the datasheet lacks a tutorial event.
    void OnLogin(const VorAccount& account);
    void OnMainUI_AfterAttendanceCheck();
    void CheckRushModeButton();
    void OnMainUI_OnStoryModeButton();
    void OnMainUI_OnRushModeButton() { ResumeOn(ResumeCondition::RushModeButton); }
    void OnStageModeUI(Flint::SceneObject& screen);
    void OnStageModeUI_SelectStage();
    void OnRankingModeUI(Flint::SceneObject& screen);
    /// True when its lesson has begun.
    bool OnRushModeUI(VorRushModeUI& screen);
    void OnRushModeUI_SelectStage() { ResumeOn(ResumeCondition::SelectRush); }
    void OnStageResultUI(Flint::SceneObject& screen, int packedStageId, bool firstClear, bool success);
    /// True when the guide has taken the button over.
    bool OnStageResultNextButton(Flint::SceneObject& screen, int packedStageId);
    /// True when the guide asked for it, and so goes on in the upgrade screen.
    bool OnUpgradeButtonOnStageResult() { return ResumeOn(ResumeCondition::UpgradeUI); }
    void GuideUpgrade();

    // Lessons in a stage. Those that answer do so with whether they have begun.

    void OnStageStart();
    void OnSpawn(VorNpcBase& npc);
    void OnKillEnemy(VorEnemy& enemy, bool afterDeathAnim);
    void OnSkillShotOrBulletTime();
    void OnDodge() { ResumeOn(ResumeCondition::Dodge); }
    void OnBossAttack(VorBossEnemy& boss, Flint::Vec3 targetPos);
    void GuideSkillShotOnAPC();
    void OnEnterHostageAction(VorEnemy& enemy);
    bool GuideHostageEnemy(VorEnemy& enemy);
    bool GuideBossTap();
    bool GuideBossSlide(Flint::Vec2 viewportPos);

    // Badges

    static void OnLogin(Flint::SceneObject& hub);
    static void OnMainUI(Flint::SceneObject& hub);
    static void CheckAdvertisementAvailable(Flint::SceneObject& hub);
    static void OnShopUI();
    static bool HaveAchievementReward();
    static bool HaveUpgradableItem();
    static bool IsRushAvailable();
    static bool IsAdvertisementAvailable();

private:
    using TutorialEvent = Row<VorGameData::TutorialEventT>;

    /// Daily missions teach anew in every run.
    struct DailyRun {
        bool mGuideAPCDaily = false;
        bool mGuideHostageActionDaily = false;
        // What this run has shown.
        bool mGuideSkillShotDaily = false;
        bool mGuideBulletTimeDaily = false;
        bool mGuideAPCDailyAttack = false;
        bool mGuideAPCDailyDodge = false;
        bool mGuideHostageActionDailyHead = false;
    };

    /// Sets and saves the flag; true when it was off.
    static bool FirstTime(LocalBitFlags flag);
    bool ResumeOn(ResumeCondition condition);
    void ShowHighlightAndMessage(const Step& step);
    Flint::Routine CloseIn(float delay, Flint::Vec2 scale);
    void BindHole();
    void FitMessageBox();
    /// The touch after the last text will swap the highlight for this hand.
    void ShowHandAfterTexts(std::string handType, Flint::Vec2 viewportPos = {});
    void RemoveHand();
    /// What asks the player for a touch (the text, the mark that a tap goes on, the hand) keeps out of sight while a
    /// touch would still be swallowed, so that no touch made on its word is lost.
    void HoldCuesBack();
    Flint::Routine RevealCues();
    bool CuesDue() const;
    void ShowCues(bool shown);

    /// Only what is highlighted can be pressed.
    void PointAt(const Step& step);
    /// Any touch turns the page.
    void Explain(const Step& step);
    void GuideModeButton(float y, ResumeCondition until);
    void GuideDifficulty(const ObjectRef& screen);
    void GuideRushHeroes(const Flint::Ref<VorRushModeUI>& screen);
    void GuideRushStage(const Flint::Ref<VorRushModeUI>& screen);
    static void AnnounceRanking();

    void GuideNewEnemy(VorEnemy& enemy);
    void WaitForKill(VorEnemy& enemy);
    void CheckSpawnPhase(int repeatCount, int phaseIndex);
    void PointAtSkillShot(std::string messageId, float delay, ResumeCondition until);
    void GuideSkillShot(std::string messageId);
    void GuideBulletTime(std::string messageId);
    void GuidePoints();
    void GuideExemption();
    void GuideDodge(LocalBitFlags flag, const std::string& messageId, Flint::Vec3 targetPos);

    ObjectRef mGuidePanel;
    ObjectRef mHighlight;
    ObjectRef mMessageBox;
    Flint::RoutineHandle mClosingIn;
    bool mIsClosingIn = false;
    bool mIsModal = false;
    Flint::Action mHoleAction;
    Flint::RoutineHandle mRevealing;
    bool mCuesShown = true;

    bool mGuideClosed = true;
    Flint::Clock::TimePoint mPauseTime;
    std::string mMessageId;
    /// The pages still to come.
    std::deque<std::string> mGuideMessages;
    ResumeCondition mResumeCondition = ResumeCondition::Invalid;
    Flint::Action mNextStep;
    Flint::Ref<VorEnemy> mKillGuideEnemy;
    bool mHighlightNeedClosing = false;
    std::string mShowHandGuide;
    Flint::Vec2 mShowHandViewport;
    ObjectRef mHandGuideObj;

    TutorialEvent mSkillShotEvent;
    TutorialEvent mBulletTimeEvent;
    TutorialEvent mDailySkillShotEvent;
    TutorialEvent mDailyBulletTimeEvent;
    DailyRun mDaily;
};

} // namespace Vorlane

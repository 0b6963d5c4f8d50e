#include "app/VorString.h"
#include "combat/enemies/VorEnemy.h"
#include "engine/host/Screen.h"
#include "engine/widgets/Widget.h"
#include "stage/VorStage.h"
#include "stage/controls/VorDodge.h"
#include "stage/controls/VorSkillShot.h"
#include "stage/spawning/VorSpawnList.h"
#include "tests/journeys/ModeJourney.h"
#include "ui/framework/VorUIManager.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorPopupUI.h"

#include <algorithm>

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using namespace Flint;
using testing::IsSupersetOf;

const std::string GuidePanel = "/Widgetry/TopMostLayer/Guide/";
const std::string Message = GuidePanel + "GuideMsg/Text";
const std::string Mark = GuidePanel + "GuideMsg/Plate/More";
const std::string Hand = "/Widgetry/TopMostLayer/Tutorial_Guide";
constexpr std::string_view Gestures[] = {"StageMode", "SkillShot", "BulletTime", "Dodge"};
constexpr float ReactionSeconds = 0.35f;

/// What the player has to go on.
enum class Cue { None, Mark, Hand, Highlight, Ring };

/// A player who reads nothing but what the screen shows, gives it the time a person needs, and then does once what it
/// asks: a tap where the mark says that a tap goes on, the gesture that the hand makes, a tap on what the highlight
/// rings. Each of those must move the lesson on.
class Lessons : public ModeJourney {
protected:
    static bool IsOpen() { return !Vor::UserGuide->GuideClosed(); }

    /// Shown, and not faded out.
    bool Seen(std::string_view path) const {
        const Ref<SceneObject> object = game->Find(path);
        if (!object || !object->ActiveInHierarchy()) return false;
        for (Ref<SceneObject> each = object; each; each = each->Parent()) {
            if (const Ref<Widget> widget = each->Get<Widget>(); widget && widget->Alpha < 0.5f) return false;
        }
        return true;
    }

    std::string Gesture() const {
        for (const std::string_view gesture : Gestures) {
            if (Seen(fmt::format("{}/{}", Hand, gesture))) return std::string(gesture);
        }
        return {};
    }

    Cue CueShown() const {
        using enum VorUserGuide::ResumeCondition;
        if (Seen(Mark)) return Cue::Mark;
        if (!Gesture().empty()) return Cue::Hand;
        const auto condition = Vor::UserGuide->Condition();
        // A step without words shows nothing but its ring, and the ring is what asks for the touch.
        const bool ringOnly = condition == SelectRush || (condition == Touch && Vor::UserGuide->MessageId().empty());
        if (ringOnly) return HoleSettled() ? Cue::Highlight : Cue::None;
        if (!Seen(Message)) return Cue::None;
        switch (condition) {
        case Kill:
        case UpgradeUI: return Cue::Highlight;
        case HostageTouch:
        case BossTap:
        case BossSlide: return Cue::Ring;
        default: return Cue::None;
        }
    }

    /// The ring has closed in on what it rings.
    bool HoleSettled() const {
        const Ref<SceneObject> highlight = game->Get(GuidePanel + "Highlight");
        const bool settled = highlight->ActiveInHierarchy() && highlight->LocalScale() == mLastHoleScale;
        mLastHoleScale = highlight->LocalScale();
        return settled;
    }

    /// Whatever a touch that counts would change.
    std::string State() const {
        const Ref<VorEnemy>& enemy = Vor::UserGuide->KillGuideEnemy();
        const Ref<SceneObject> highlight = game->Get(GuidePanel + "Highlight");
        return fmt::format("{} {} [{}] {} {:.0f},{:.0f} {} {} {}", IsOpen(), Vor::UserGuide->MessageId(),
                           IsOpen() ? game->TextOf(Message) : "", highlight->ActiveInHierarchy(),
                           highlight->LocalPosition().x, highlight->LocalPosition().y, bool(game->Find(Hand)),
                           int(Vor::UserGuide->Condition()), enemy ? enemy->CurrentHp() : 0);
    }

    /// A step without words is named after what ends it.
    static std::string StepName() {
        constexpr std::string_view Conditions[] = {
            "Invalid",          "Touch",        "Kill",        "SkillShot", "BulletTime",
            "ChangeDifficulty", "StoryMode",    "SelectStage", "UpgradeUI", "RushMode",
            "SelectRush",       "HostageTouch", "BossTap",     "BossSlide", "Dodge"};
        static_assert(std::size(Conditions) == int(VorUserGuide::ResumeCondition::Dodge) + 1);
        const std::string& id = Vor::UserGuide->MessageId();
        return id.empty() ? fmt::format("Until{}", Conditions[int(Vor::UserGuide->Condition())]) : id;
    }

    void LearnNext() {
        game->Until("a lesson", IsOpen);
        Learn();
    }

    /// Follows the open lesson to its end, and any that it leads straight into.
    void Learn() {
        constexpr int MostTouches = 12;
        for (int touches = 0; IsOpen(); ++touches) {
            ASSERT_LT(touches, MostTouches) << State();
            if (StepName() != lessons.back()) lessons.push_back(StepName());
            game->Until("something to act on", [&] { return CueShown() != Cue::None || !IsOpen(); }, 5);
            if (!IsOpen()) return;
            game->Wait(ReactionSeconds);
            const std::string before = State();
            Draw();
            Act(CueShown());
            game->Wait(0.1f);
            EXPECT_NE(State(), before) << "a touch went to waste";
        }
    }

    /// Plays the fight that is on to its end, following each lesson that interrupts it.
    void FightAndLearn() {
        game->Until("the fight", [] { return Vor::Stage && Vor::Stage->IsPlaying(); });
        for (Bot bot(*game); Vor::Stage && !Vor::Stage->IsFinished(); Learn())
            bot.PlayUntil(IsOpen);
    }

    /// Plays the fight that is on until it has given that lesson, and leaves it.
    void LearnAndLeave(std::string_view last) {
        game->Until("the fight", [] { return Vor::Stage && Vor::Stage->IsPlaying(); });
        for (Bot bot(*game);
             std::ranges::find(lessons, last) == lessons.end() && Vor::Stage && !Vor::Stage->IsFinished(); Learn())
            bot.PlayUntil(IsOpen);
        ASSERT_TRUE(Vor::Stage);
        Vor::Stage->GotoLobby();
        game->Until("MainUI");
        game->Wait(1);
    }

    void GoHome() {
        AwaitResult();
        DismissResultPopups();
        game->Tap(ResultLeft + "Home/Background_button");
        game->Until("MainUI");
        DismissLoginPopups();
    }

    void Act(Cue cue) {
        const Ref<SceneObject> hole = game->Get(Bot::GuideHole);
        const std::string gesture = Gesture();
        Bot bot(*game);
        if (cue == Cue::Highlight && !Vor::UserGuide->KillGuideEnemy()) return game->TapAt(game->CenterOf(*hole));
        if (cue == Cue::Highlight) return game->TapAt(Bot::AimAt(*Vor::UserGuide->KillGuideEnemy()).value());
        if (cue == Cue::Ring) return bot.FollowGuide();
        if (cue == Cue::Mark || gesture == "StageMode") {
            const bool inStage = Vor::Stage && Vor::Stage->FreezedByGuide();
            return game->TapAt(inStage || !hole->ActiveInHierarchy() ? Bot::PointOnGround() : game->CenterOf(*hole));
        }
        if (gesture == "SkillShot") {
            const auto enemies = Vor::Stage->SpawnList().EnemyList().ToVector();
            return bot.SkillShot(!enemies.empty() && enemies.back()->SpawnIndex < VorSpawnList::StageMaxCount / 2);
        }
        if (gesture == "BulletTime") return bot.BulletTime();
        bot.Dodge(/*upward=*/Vor::Stage->Dodge().OccupiedSpawnIndex() == 0);
    }

    void Draw() {
        if (const char* folder = std::getenv("VORLANE_PICTURES"))
            game->Shot(fmt::format("{}/lesson_{:02}_{}.png", folder, ++mPictures, lessons.back()));
    }

    std::vector<std::string> lessons{""};

private:
    int mPictures = 0;
    mutable Vec3 mLastHoleScale;
};

TEST_F(Lessons, TakeOneTouchForEachThingThatTheyShow) {
    Launch();
    DismissLoginPopups();
    game->Back();
    LearnNext();
    LearnNext();
    FightAndLearn();
    EXPECT_THAT(lessons, IsSupersetOf({"EnemyAppear", "EnemyKill", "Exemption", "SkillShot", "BulletTime"}));
}

TEST_F(Lessons, OnTheBossesTheDuelAndTheRescueTakeOneTouchForEachThingThatTheyShow) {
    using enum LocalBitFlags;
    LaunchWithProgress(8);
    for (const LocalBitFlags flag :
         {Guide_EnemyCyborg, Guide_EnemyAPC, Guide_EnemyBoss, Guide_APC_Attack, Guide_Boss_Attack, Guide_APC_SkillShot,
          Guide_HostageAction, Guide_Speed_Hostage, Guide_Boss_Hostage, Guide_Boss_Tap, Guide_Boss_Slide})
        LocalBitFlagsExt::Set(flag, false);
    for (const int rush : {2, 3, 4, 5}) {
        game->Dev("ResetRush");
        StartStage(StageId::Unpack(StageId::RushPackId(rush, StageDifficulty::Normal)));
        // A boss that is shot at once would never get to show his attack.
        if (rush >= 4) {
            while (LocalBitFlagsExt::IsOff(rush == 4 ? Guide_APC_Attack : Guide_Boss_Attack))
                LearnNext();
        }
        FightAndLearn();
        GoHome();
    }
    EXPECT_THAT(lessons,
                IsSupersetOf({"EnemyCyborg", "ChallengeMode_RescueHostages_01", "ChallengeMode_RescueHostages_A",
                              "EnemyAPC", "ChallengeMode_ArmoredForces_02", "ChallengeMode_ArmoredForces_03",
                              "EnemyBoss", "ChallengeMode_ShowDown_03", "ChallengeMode_ShowDown_07",
                              "ChallengeMode_ShowDown_08", "ChallengeMode_ShowDown_Hostage"}));
}

TEST_F(Lessons, OnTheRankingAndTheRushTakeOneTouchForEachThingThatTheyShow) {
    using enum LocalBitFlags;
    LaunchWithProgress(8);
    LocalBitFlagsExt::Set(Guide_RankingButtonNoti, false);
    LocalBitFlagsExt::Set(Guide_RushModeButton, false);
    Open("Challenge");
    LearnNext();
    game->Back();
    game->Wait(1);
    Open("RushMode");
    LearnNext();
    EXPECT_THAT(lessons,
                IsSupersetOf({"RankingMode", "Difficulty", "ChallengeMode_Overall", "ChallengeMode_Overall2"}));
}

TEST_F(Lessons, OnTheLaterStoryAndTheUpgradeTakeOneTouchForEachThingThatTheyShow) {
    using enum LocalBitFlags;
    LaunchWithProgress(1);
    for (const LocalBitFlags flag : {Guide_Npc, Guide_EnemyBalance, Guide_EnemyTanker, Guide_RushModeButton})
        LocalBitFlagsExt::Set(flag, false);
    for (const int stage : {2, 3}) {
        StartStory(stage);
        FightAndLearn();
        GoHome();
    }
    StartStory(4);
    FightAndLearn();
    AwaitResult();
    DismissResultPopups();
    // The first clear of this stage points at the upgrade, which opens over the lobby and goes straight on with its
    // own guided steps. Leaving it points at the rush.
    LearnNext();
    game->Wait(1);
    EXPECT_EQ(Vor::Account->PlayerAdvances.size(), 1) << "for the last ring is on the upgrade's button";
    game->Back();
    LearnNext();
    EXPECT_THAT(lessons,
                IsSupersetOf({"Npc", "EnemyBalance", "EnemyTanker", "Upgrades_Attack", "UntilTouch", "UntilRushMode"}));
}

TEST_F(Lessons, TheOfferOfAnUpgradeBeforeTheNinthStageTakesOneTouch) {
    const std::string offer = "PopUp/YesNo";
    LaunchWithProgress(7);
    LocalBitFlagsExt::Set(LocalBitFlags::Guide_NormalStageUpgrade, false);
    StartStory(8);
    FightAndLearn();
    AwaitResult();
    // The first clear of this stage announces the ranking and, a breath later, asks for a review: both are turned down.
    DismissResultPopups();
    game->Wait(1);
    DismissResultPopups();
    game->Tap(ResultRight + "Next/Background_button");
    game->Until(offer);
    EXPECT_EQ(Vor::UIManager->GetLayer<VorPopupUI>()->Message, Vor::String->Guide("StageMode_Death_Popup"));
    game->Wait(ReactionSeconds);
    game->Tap(offer + "/Button/OK/Button");
    game->Until("Upgrade");
    EXPECT_FALSE(IsOpen()) << "the upgrade that was offered has no guided steps";
}

TEST_F(Lessons, OnTheDailyMissionsTakeOneTouchForEachThingThatTheyShow) {
    LaunchWithProgress(1);
    for (const auto& [mission, last] : {std::pair{2, "BulletTime_Daily"},
                                        {3, "SkillShot_Daily"},
                                        {4, "ChallengeMode_RescueHostages_A"},
                                        {5, "ChallengeMode_ArmoredForces_03"}}) {
        StartStage({StageType::Mission, mission});
        LearnAndLeave(last);
    }
    EXPECT_THAT(lessons, IsSupersetOf({"BulletTime_Daily", "SkillShot_Daily", "ChallengeMode_RescueHostages_01",
                                       "ChallengeMode_RescueHostages_A", "ChallengeMode_ArmoredForces_02",
                                       "ChallengeMode_ArmoredForces_03"}));
}

} // namespace
} // namespace Vorlane

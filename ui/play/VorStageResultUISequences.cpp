// The timed sequences that fill the result screen's panels. A tap on the background shortens every `Wait` to a frame
// and silences every `SoundPlay`; a plain `Seconds` or `Play` is not hurried.

#include "ui/play/VorStageResultUI.h"

#include "app/VorString.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "foundation/KMath.h"
#include "foundation/KRandom.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "presentation/viewer/VorModelTouchpad.h"
#include "stage/VorStage.h"
#include "stage/VorStageGoal.h"
#include "stage/VorStageStat.h"
#include "stage/player/VorPlayer.h"
#include "ui/VorDailyMissionUI.h"
#include "ui/framework/VorTickScaler.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

// LongPauseSec also reaches ShowRecord as its preDelay, which is spent in Seconds, so that one
// pause keeps its full length after a tap.
constexpr float LongPauseSec = 0.7f;
constexpr float PauseSec = 0.5f;
constexpr float RowSec = 0.2f;
constexpr float BulletSec = 0.3f;
constexpr float DefeatSec = 1;
constexpr float FirstClearCountSec = 0.8f;

constexpr float ShowcaseSpin = 10;
constexpr float DeadHeading = 50;
constexpr int FirstStageWithHint = 3;

// Two milliseconds per coin: 300 gold counts for 0.6 s. Anything up to 100 takes 0.2 s, and from
// 500 up it stays at one second.
float GoldCountSec(int gold) {
    constexpr float SecPerGold = 0.002f;
    return std::clamp(float(gold) * SecPerGold, 0.2f, 1.f);
}

// The time follows the bonus's share of the base gold: 150 on top of 200 takes 0.75 s. With no
// base gold the ratio would divide by zero, so a full second is used.
float BonusCountSec(int pureGold, int bonusGold) {
    return pureGold > 0 ? std::clamp(float(bonusGold) / float(pureGold), 0.5f, 1.f) : 1;
}

// Takes the number of places climbed, not the rank: 50 places count for 0.5 s, 200 or more for 2
// s.
float RankCountSec(int places) {
    constexpr float SecPerPlace = 0.01f;
    return std::clamp(float(places) * SecPerPlace, 0.2f, 2.f);
}

/// Somewhere in front of the hero.
Vec3 RandomAim() {
    // Headings run from 135 to 225 degrees. With sine on x and cosine on z, 180 points along
    // negative z; the result is level and of unit length.
    constexpr float Front = 180;
    constexpr float Spread = 45;
    const float heading = glm::radians(Front + KRandom::RandFloat(-Spread, Spread));
    return {std::sin(heading), 0, std::cos(heading)};
}

// The path has to exist under the parent. Rows that a panel may lack are looked up with TryFind by
// the callers instead.
Ref<SceneObject> Reveal(const Ref<SceneObject>& parent, std::string_view path) {
    const Ref<SceneObject> object = parent->Find(path);
    object->SetActive(true);
    return object;
}

void Pulse(SceneObject& object) {
    if (const Ref<VorTickScaler> scaler = object.Get<VorTickScaler>()) scaler->Tick();
}

// Feedback is switched on only when the chain has a sprite name and SetSprite accepts it, so a
// badge without a picture is not revealed.
void ShowChainBadge(const Ref<SceneObject>& row, int chainKill) {
    const std::string badge = VorStageStat::GetChainKillSpriteName(chainKill);
    if (!badge.empty() && VorUIBase::SetSprite(row, "Feedback", badge)) Reveal(row, "Feedback");
}

// Zero or less means no rank and gives no suffix, matching the "-" that ShowRank prints.
std::string RankSuffix(int rank) {
    return rank > 0 ? std::string(KStringGrammar::GetOrdinalPostfix(rank)) : std::string();
}

/// Of the rows "Point", "Skillshot" and "Resque the Hostage".
int GoalRow(StageGoalType goal) {
    // The indices must follow the order of names given to the radio in ShowMissionFailed. A boss
    // kill has no figure to show, so it selects no row.
    switch (goal) {
    case StageGoalType::SkillShot: return 1;
    case StageGoalType::Rescue: return 2;
    case StageGoalType::BossKill: return VorRadioUI::None;
    default: return 0;
    }
}

} // namespace

// The loop tests after the first frame, so even a zero or skipped wait yields once. The skip flag
// is read again each frame, which lets a tap end a wait already under way.
Routine VorStageResultUI::Wait(float seconds) {
    constexpr float Slack = 1e-4f; // as the routines' own clock allows
    const float due = Time::Now() + seconds;
    do {
        co_await NextFrame();
    } while (!mSkipResult && Time::Now() + Slack < due);
}

Routine VorStageResultUI::ShowStageSuccess() {
    const ObjectRef panel = ShowPanel(ResultPanel::StageClear);
    SetStoryTitle(panel);
    Celebrate();
    co_await ShowRecordAndReward(panel, RecordRows(), /*adButton=*/true);
    co_await Wait(LongPauseSec);
    co_await ShowGrade(panel);
    SetButtonEnable(true);
    // The spin starts after ShowGrade has fired its shots, not along with the panel.
    mTouchpad->AutoRotate = ShowcaseSpin;
}

Routine VorStageResultUI::ShowStageFailed() {
    const ObjectRef panel = ShowPanel(ResultPanel::StageFailed);
    SetStoryTitle(panel);
    co_await ShowDefeat(panel);
    // The hint is held back for stage indices below 3; the rush panel shows it without this test.
    if (mStage->StageId().Index() >= FirstStageWithHint) ShowUpgradeHint();
    SetButtonEnable(true);
}

Routine VorStageResultUI::ShowRankingClear() {
    constexpr float FinalRankScale = 1.2f;
    const ObjectRef panel = ShowPanel(ResultPanel::Ranking);
    mTouchpad->AutoRotate = ShowcaseSpin;
    VorRadioUI(panel->Find("Difficulty"), {"Diehard", "Nightmare", "Legendary"})
        .Change(Ranking::GetIndex(mStage->Difficulty()));
    mPlayerModel->Anim().BulletTime(0);

    co_await ShowRecordAndReward(panel, RecordRows(), /*adButton=*/true);
    co_await Wait(LongPauseSec);
    co_await ShowRank(panel->Find("MyRank"));
    co_await Wait(PauseSec);
    // Enlarged only once ShowRank has finished counting, so the final number stands out from the
    // running ones.
    panel->Find("MyRank/Current_Rank/Rank_Label")->SetLocalScale({FinalRankScale, FinalRankScale, 1});
    EndWithFanfare();
}

Routine VorStageResultUI::ShowMissionClear() {
    const ObjectRef panel = ShowPanel(ResultPanel::MissionClear);
    const Row<VorGameData::DailyMissionDataT> mission = mStage->MissionData();
    if (!mission) co_return;
    VorDailyMissionUI::SetMissionItem(*mission, panel->Find("Training_Mode"));
    SetLabel(panel, "Training_Mode/Goal_Label", Vor::String->DailyMission(mission->stageId, "Goal"));
    Celebrate();

    using enum DailyMissionType;
    const DailyMissionType type = mission->type;
    // Shooting lists Point and NPC, Skill lists ChainKill and Skillshot, None lists ChainKill,
    // Point and NPC, and other types list ChainKill and Point.
    const RecordRows rows{.ChainKill = type != Shooting,
                          .Point = type != Skill,
                          .Npc = type == None || type == Shooting,
                          .SkillShot = type == Skill};
    co_await ShowRecordAndReward(panel, rows, /*adButton=*/false);
    co_await Wait(PauseSec);
    Pulse(*panel->Find("Reward/Reward/Gold_Label"));
    EndWithFanfare();
}

Routine VorStageResultUI::ShowMissionFailed() {
    const ObjectRef panel = ShowPanel(ResultPanel::MissionFailed);
    SetLabel(panel, "Goal_Label", Vor::String->DailyMission(mStage->StageId().Index(), "Goal"));
    const VorStageGoal& goal = mStage->StageGoal();
    VorRadioUI rows(panel, {"Point", "Skillshot", "Resque the Hostage"});
    // Change hands back the chosen row, which is empty for a boss kill; the label is then left
    // alone.
    if (const ObjectRef row = rows.Change(GoalRow(goal.Type())))
        SetLabel(row, "Record_Label", KExtenstion::ToCommaString(goal.GetCurrentValue()));
    co_await ShowDefeat(panel);
    SetButtonEnable(true);
}

Routine VorStageResultUI::ShowRushSuccess() {
    const ObjectRef panel = ShowPanel(ResultPanel::RushClear);
    SetRushTitle(panel);
    SetSprite(panel, "Icon/Stage_Icon", "Icon_Rush_" + mStage->RushData()->icon);
    Celebrate();
    co_await ShowRecordAndReward(panel, RecordRows(), /*adButton=*/true);
    co_await Wait(PauseSec);
    Pulse(*panel->Find("Reward/FirstClear/Gold_Label"));
    EndWithFanfare();
}

Routine VorStageResultUI::ShowRushFailed() {
    const ObjectRef panel = ShowPanel(ResultPanel::RushFailed);
    SetRushTitle(panel);
    co_await ShowDefeat(panel);
    ShowUpgradeHint();
    SetButtonEnable(true);
}

// Works on whichever panel is active, so a result panel must already be open.
Routine VorStageResultUI::ShowVideoGoldReward(int gold) {
    constexpr float SlideSec = 0.5f;
    constexpr float SlideEndX = -180;
    constexpr float BeforeCountSec = 1;

    SoundPlay(mTingSound);
    const ObjectRef slide = mPanelRadio.Active()->Find("Reward/Reward");
    const Ref<Label> label = Reveal(slide, "AdsGold_Label")->Get<Label>();
    // The slide is not awaited: it runs beside this routine. The callback is called after this
    // statement ends, so it holds its own references to both objects.
    KExtenstion::FloatLerp(this, 0, 1, SlideSec, [slide, offer = slide->Find<Widget>("Ad_Video_Button")](float f) {
        KExtenstion::SetLocalX(slide, KMath::Lerp(0, SlideEndX, Vor::Assets->StageViewScroll.Evaluate(f)));
        offer->Alpha = 1 - f;
    });
    // Longer than the 0.5 s slide, so the label is at rest before it counts. Being a plain
    // Seconds, it keeps that margin even when the result is skipped.
    co_await Seconds(BeforeCountSec);
    co_await PlayScoreCalc(label, 0, gold, GoldCountSec(gold), "+ ");
    co_await Wait(PauseSec);
    Pulse(label->Object());
    SoundPlay(Vor::Assets->StageStart);
}

// Panel and rows are taken by value here and in the routines below: a coroutine outlives the
// statement that starts it, and a reference to a temporary would dangle after the first
// suspension.
Routine VorStageResultUI::ShowRecordAndReward(ObjectRef panel, RecordRows rows, bool adButton) {
    co_await ShowRecord(panel, LongPauseSec, rows);
    co_await Wait(LongPauseSec);
    co_await ShowReward(panel, adButton);
}

Routine VorStageResultUI::ShowRecord(ObjectRef panel, float preDelay, RecordRows rows) {
    const std::tuple<std::string_view, bool, int> figures[] = {
        {"ChainKill", rows.ChainKill, mStageRecord.ChainKill},
        {"Point", rows.Point, mStageRecord.Point},
        {"NPC", rows.Npc, mStageRecord.NpcKill},
        {"Skillshot", rows.SkillShot, mStage->PlayLog().SkillShot},
    };
    const ObjectRef record = panel->Find("Record");
    // Two passes: the first settles which rows are active, so the grid is laid out once for the
    // final set; the second fills them one by one. A row the panel lacks is dropped.
    std::vector<std::pair<ObjectRef, int>> shown;
    for (const auto& [name, wanted, value] : figures) {
        const ObjectRef row = record->TryFind(name);
        if (row) row->SetActive(wanted);
        if (row && wanted) shown.emplace_back(row, value);
    }
    record->Get<Grid>()->Reposition();

    if (preDelay > 0) co_await Seconds(preDelay);
    for (const auto& [row, value] : shown) {
        SetLabel(Reveal(row, "Record_Label"), std::to_string(value));
        if (row->Name() == "ChainKill") ShowChainBadge(row, value);
        SoundPlay(mTingSound);
        co_await Wait(RowSec);
    }
}

// Base gold, bonus and first-clear gold are counted in turn. With 400 base and 100 bonus, the
// label runs to 400 in 0.8 s, then on to 500 in 0.5 s. First-clear gold has its own label and is
// not added to that sum.
Routine VorStageResultUI::ShowReward(ObjectRef panel, bool adButton) {
    const StageGoldInfo gold = mStageResultPacket.GoldInfo;
    int pure = 0;
    int bonus = 0;
    gold.ExtractGold(pure, bonus);

    const ObjectRef reward = panel->Find("Reward/Reward");
    const Ref<Label> goldLabel = reward->Find<Label>("Gold_Label");
    co_await PlayScoreCalc(goldLabel, 0, pure, GoldCountSec(pure));
    if (adButton) ShowVideoAdsButton();

    if (bonus > 0) {
        co_await Wait(PauseSec);
        Reveal(reward, "Option_Label");
        SetLabel(Reveal(reward, "Bonus_Label"), fmt::format("+{0}%", gold.GoldBonus));
        SoundPlay(mTingSound);
        co_await Wait(PauseSec);
        co_await PlayScoreCalc(goldLabel, pure, pure + bonus, BonusCountSec(pure, bonus));
    }

    // Not each panel has this block, so both the gold and the object are checked.
    const ObjectRef firstClear = panel->TryFind("Reward/FirstClear");
    if (gold.FirstClearGold > 0 && firstClear) {
        co_await Wait(PauseSec);
        firstClear->SetActive(true);
        co_await Wait(PauseSec);
        co_await PlayScoreCalc(firstClear->Find<Label>("Gold_Label"), 0, gold.FirstClearGold, FirstClearCountSec);
    }
}

Routine VorStageResultUI::ShowGrade(ObjectRef panel) {
    const int grade = mStageRecord.GetGrade();
    for (int bullet = 1; bullet <= grade; ++bullet) {
        // Cleared for each bullet, so a tap cuts short just the current wait and the next impact
        // gets its full time unless tapped again.
        mSkipResult = false;
        Reveal(panel, fmt::format("Grade/Grade_{:02}", bullet));
        mPlayerModel->Anim().Shoot(RandomAim(), /*posIsRelative=*/true);
        VorAudioAsset::Play("UI/Sound_UI_Result_ClearImpact");
        co_await Wait(BulletSec);
    }
    const ObjectRef conditions = panel->Find("Clear_Condition_Button/Icon");
    // The button to the clear conditions is of use only while a better grade is left to earn.
    conditions->SetActive(grade < StageRecord::BestGrade);
    ButtonAction(conditions, "", Bind(this, &VorStageResultUI::OnClearConditionButton));
}

Routine VorStageResultUI::ShowRank(ObjectRef myRank) {
    const int previous = mStageResultPacket.PrevRank;
    const int current = mStageResultPacket.CurrRank;
    const Ref<Label> label = Reveal(myRank, "Current_Rank")->Find<Label>("Rank_Label");
    SetLabel(myRank, "Current_Rank/th_Label", RankSuffix(current));
    SetLabel(myRank, "Ex_Rank/th_Label", RankSuffix(previous));
    SoundPlay(mTingSound);
    // A smaller number is a better rank, so only a climb is animated. From 120 to 80 counts down
    // in 0.4 s; an unchanged, worse or first rank (previous 0) is written at once.
    if (current <= 0 || current >= previous) {
        label->Text = current > 0 ? std::to_string(current) : "-";
        co_return;
    }

    label->Text = std::to_string(previous);
    SetLabel(Reveal(myRank, "Ex_Rank"), "Rank_Label", label->Text);
    co_await Wait(PauseSec);
    // Calls Count directly because PlayScoreCalc treats a falling range as nothing to animate.
    co_await Count(previous, current, RankCountSec(previous - current),
                   [label](int rank) { label->Text = std::to_string(rank); });
}

Routine VorStageResultUI::ShowDefeat(ObjectRef panel) {
    VorAudioAsset::Load("UI/Sound_UI_MusicalFX_Lose").Play(mSoundInst);
    mPlayerModel->AttachedGun().SetVisible(/*handGun=*/false, /*skillGun=*/false);
    mPlayerModel->Anim().DeathPose(DeadHeading);
    // Remembered so that OnEnable can put the figure back in its death pose.
    mModelIsDown = true;
    mTouchpad->ClickToShot = false;

    const ObjectRef banner = panel->Find("Background_YouDie");
    banner->SetActive(false);
    // The banner stays hidden through this wait and appears together with the impact sound.
    co_await Wait(DefeatSec);
    banner->SetActive(true);
    VorAudioAsset::Play("UI/Sound_UI_Result_DieImpact");
}

void VorStageResultUI::OnEnable() {
    // A figure that is shown again starts over in its idle pose.
    if (mModelIsDown) mPlayerModel->Anim().DeathPose(DeadHeading);
}

Routine VorStageResultUI::PlayScoreCalc(Ref<Label> label, int from, int to, float duration, std::string prefix) {
    const auto show = [label, prefix](int amount) { label->Text = prefix + KExtenstion::ToCommaString(amount); };
    // Nothing to count, as with zero gold: the final text is set without sound or delay.
    if (from >= to) co_return show(to);
    co_await Count(from, to, duration, show);
}

// Runs in either direction. Saturate keeps a long frame from overshooting, and the closing
// show(to) writes the exact end value after a skip, a zero duration or float rounding.
Routine VorStageResultUI::Count(int from, int to, float duration, std::function<void(int)> show) {
    SoundPlay(mScoreSound);
    for (float elapsed = 0; elapsed < duration && !mSkipResult; co_await NextFrame()) {
        elapsed += Time::Delta();
        show(KMath::Round(KMath::Lerp(float(from), float(to), KMath::Saturate(elapsed / duration))));
    }
    mScoreSound.Stop();
    show(to);
}

void VorStageResultUI::SetStoryTitle(const ObjectRef& panel) const {
    const ObjectRef title = panel->Find("Stage_Label");
    SetLabel(title, Vor::String->Get("Result_Stage", "number", mStage->StageId().Index()));
    // The enum value is used as an index, so these names must stay in the order of the difficulty
    // enum.
    VorRadioUI(title, {"Difficulty Easy", "Difficulty Normal", "Difficulty Hard"}).Change(int(mStage->Difficulty()));
}

void VorStageResultUI::SetRushTitle(const ObjectRef& panel) const {
    const ObjectRef title = panel->Find("Stage_Label");
    // Text key and object name are built from enumerator names; renaming an enumerator means
    // renaming both.
    SetLabel(title, Vor::String->Get(fmt::format("RushMode_{}_Text", KEnum::Name(mStage->RushData()->type))));
    Reveal(title, "Difficulty " + KEnum::Name(mStage->Difficulty()));
}

// The music plays directly, not through SoundPlay, so a tap does not silence it.
void VorStageResultUI::Celebrate() {
    VorAudioAsset::Load("UI/Sound_UI_MusicalFX_Win").Play(mSoundInst);
    mPlayerModel->Anim().Success();
}

void VorStageResultUI::ShowUpgradeHint() {
    Object().Find("Anchor_Left/Upgrade/UpgradeGuide")->SetActive(VorUserGuide::HaveUpgradableItem());
}

void VorStageResultUI::EndWithFanfare() {
    // Must come first: with the flag still set from an earlier tap, SoundPlay would swallow the
    // fanfare.
    mSkipResult = false;
    SoundPlay(Vor::Assets->StageStart);
    SetButtonEnable(true);
    mTouchpad->AutoRotate = ShowcaseSpin;
}

// The flag is tested only at the start; a sound already playing runs on.
void VorStageResultUI::SoundPlay(const VorAudioAsset& sound) const {
    if (!mSkipResult) sound.Play();
}

} // namespace Vorlane

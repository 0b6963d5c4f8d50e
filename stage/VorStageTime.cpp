/*
 * Runs the stage's clocks and writes the HUD's time label. The constructor takes the limit from
 * the data that fits the stage's type; Update then advances the clocks, holding play time back
 * while StandsStill says so, and redraws the label. A limited stage counts down and any other
 * counts up.
 */
#include "stage/VorStageTime.h"

#include "app/dev/VorDevSwitches.h"
#include "app/model/VorGameDataExtention.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "combat/timed_actions/VorTimeActionBase.h"
#include "engine/widgets/Label.h"
#include "foundation/KMath.h"
#include "stage/VorStage.h"
#include "stage/script/VorStagePhase.h"
#include "ui/play/VorHudUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr int ShortStageSeconds = 5;
const Vec3 CalmPosition{43, 0, 0};
const Vec3 HighlightPosition{73, -7, 0};

int LimitOf(const VorStage& stage) {
    switch (stage.StageId().Type()) {
    case StageType::Mission: return stage.MissionData()->endTime;
    case StageType::Rush: return stage.RushData()->endTime;
    case StageType::Staging:
        return VorGameDataExtention::GetStageData(*Vor::GameData, stage.StageId().Index())->endTime;
    default: return VorStageTime::NoLimit;
    }
}

} // namespace

// mTimeLimited is worked out from mStageEndTime, so that field has to stay declared before it. An
// end time in the data of NoLimit or more also means no limit.
VorStageTime::VorStageTime(VorStage& stage)
    : mStage(stage),
      mStageEndTime(LimitOf(stage)),
      mTimeLimited(mStageEndTime < NoLimit),
      mTimeUI(stage.Hud().Object().Find<Label>("Top_Info/Time/Label")) {
    if (mTimeLimited && VorDevSwitches::ShortStage) mStageEndTime = ShortStageSeconds;
    mTimeUI->Tint = Color::White();
    mTimeUI->Object().SetLocalScale(Vec3(1));
    mTimeUI->Object().SetLocalPosition(CalmPosition);
    UpdateLabel();
}

void VorStageTime::Update(float deltaTime) {
    if (!StandsStill()) mElapsed += deltaTime;
    mTotalElapsed += deltaTime;
    UpdateLabel();
}

bool VorStageTime::StandsStill() const {
    const auto action = mStage.TimeAction();
    return mStage.BulletTime().Step() == BulletStep::Replay || mStage.Phase().IsMapChanging() ||
           mStage.FreezedByGuide() || (action && action->TimePaused());
}

void VorStageTime::UpdateLabel() const {
    constexpr int SecondsAMinute = 60;
    // Finished waits for the remainder to drop below zero, so the clamp keeps a negative time off
    // the label.
    const float shown = mTimeLimited ? std::max(Remain(), 0.f) : mElapsed;
    const int seconds = KMath::Floor(shown);
    if (!mTimeLimited || shown >= StageEndHighlight) {
        SetLabelText(fmt::format("{}:{:02}", seconds / SecondsAMinute, seconds % SecondsAMinute));
        return;
    }
    // The alarm follows the fraction of the second, so it jumps up as each new second begins and
    // eases off until the next. With 7.5 seconds left the fraction is 0.5 and the alarm 0.25: the
    // text reads 7.50, green and blue drop to 0.75 and the scale is 2.25.
    const float fraction = shown - seconds;
    const float alarm = fraction * fraction;
    SetLabelText(fmt::format("{}.{:02}", seconds % SecondsAMinute, int(fraction * 100)));
    mTimeUI->Tint = {1, 1 - alarm, 1 - alarm, 1};
    mTimeUI->Object().SetLocalScale({alarm + 2, alarm + 2, 1});
    mTimeUI->Object().SetLocalPosition(HighlightPosition);
}

void VorStageTime::SetLabelText(std::string text) const {
    if (mTimeUI->Text != text) mTimeUI->Text = std::move(text);
}

} // namespace Vorlane

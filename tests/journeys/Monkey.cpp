/*
 * Plays at random through a Driver, with one seeded generator behind the choices. Romp strings
 * moves together until its time is up, and Move rolls each of them by weight, aiming touches at an
 * open TouchArea or at any point of the screen. GoHome mixes the same moves with the back key to
 * reach the lobby, where StartAnyStage can begin. One more or one fewer draw anywhere shifts what
 * a seed does from there on.
 */
#include "tests/journeys/Monkey.h"

#include "app/model/StageId.h"
#include "app/model/VorGameData.h"
#include "engine/host/Screen.h"
#include "engine/widgets/touch/TouchArea.h"
#include "engine/widgets/touch/TouchRouter.h"
#include "stage/VorStage.h"
#include "stage/VorStageStarter.h"
#include "tools/drive/Bot.h"

using namespace Flint;

namespace Vorlane {

void Monkey::Romp(float seconds) {
    for (const float end = Time::Now() + seconds; Time::Now() < end;) {
        Move();
        mVisited.insert(mDriver.TopLayer());
        // Half the moves follow at once, while the last one is still unfolding.
        if (Roll(0, 1)) mDriver.Wait(UpTo(1));
    }
}

void Monkey::Move() {
    const int roll = Roll(0, 99);
    // The limits add up, so a kind's share is the gap to the limit before it: 45 in 100 tap
    // something, 13 (45 to 57) tap anywhere, and the last 12 (88 to 99) fight.
    if (roll < 45) return TapSomething();
    if (roll < 58) return mDriver.TapAt(AnyPoint());
    if (roll < 68) return mDriver.Drag(AnyPoint(), AnyPoint(), UpTo(0.6f));
    if (roll < 73) return TouchWithTwoFingers();
    if (roll < 83) return mDriver.Back();
    if (roll < 85) return LeaveAndReturn();
    if (roll < 86) return mDriver.Type("7 <b>[ff0000]{0}é");
    if (roll < 88) return void(mDriver.Step(/*draw=*/true));
    Fight();
}

void Monkey::TapSomething() {
    std::vector<Vec2> points;
    for (const Ref<TouchArea>& area : Scene::Current().Root().GetAllInChildren<TouchArea>()) {
        const Vec2 point = area->ScreenRect().Center();
        if (Rect{0, 0, Screen::Size().x, Screen::Size().y}.Contains(point)) points.push_back(point);
    }
    std::ranges::shuffle(points, mRandom);
    // Most areas are covered by something; the first that is not gets the tap.
    const auto open = std::ranges::find_if(points, [](Vec2 point) {
        // At the centre of a covered area another one takes the touch, and its own centre usually
        // lies elsewhere.
        const Ref<TouchArea> taker = TouchRouter::Get().AreaAt(point);
        return taker && taker->ScreenRect().Center() == point;
    });
    mDriver.TapAt(open == points.end() ? AnyPoint() : *open);
}

void Monkey::TouchWithTwoFingers() {
    const Vec2 held = Vor::Stage && Vor::Player ? Bot::PointOnPlayer() : AnyPoint();
    mDriver.Touch(TouchPhase::Began, 1, held);
    mDriver.Wait(UpTo(0.5f));
    TapSomething();
    // A roll of 0 out of 0 to 3 cancels the touch, so one hold in four ends without being lifted.
    mDriver.Touch(Roll(0, 3) ? TouchPhase::Ended : TouchPhase::Cancelled, 1, held);
    mDriver.Step();
}

void Monkey::LeaveAndReturn() {
    mDriver.SetInBackground(true);
    mDriver.Wait(UpTo(2));
    mDriver.SetInBackground(false);
}

void Monkey::Fight() {
    if (!Vor::Stage || mDriver.TopLayer() != "Hud") return;
    const float end = Time::Now() + UpTo(12);
    Bot(mDriver, BotSkill::Human).PlayUntil([&] { return Time::Now() > end; });
}

void Monkey::GoHome() {
    constexpr float Patience = 600;
    constexpr std::string_view Home = "PopUp/PauseDialog/Button_Home/Icon";
    const auto isHome = [&] {
        return mDriver.TopLayer() == "MainUI" && !Vor::Stage && !mDriver.Active("/Widgetry/TopMostLayer/Waiting");
    };
    for (const float deadline = Time::Now() + Patience; !isHome(); mDriver.Wait(0.7f)) {
        if (Time::Now() > deadline) {
            mDriver.Shot("stuck.png");
            throw DriveError(fmt::format("stuck with {} on top; see stuck.png", mDriver.TopLayer()));
        }
        // With the button in view, three tries in four press it. The other tries go back twice as
        // often as they move at random.
        if (mDriver.Active(Home) && Roll(0, 3))
            mDriver.TapAt(mDriver.CenterOf(*mDriver.Get(Home)));
        else
            Roll(0, 2) ? mDriver.Back() : Move();
    }
}

void Monkey::StartAnyStage() {
    const VorGameData& data = *Vor::GameData;
    // Roll includes both ends, hence the minus one. An empty table would ask for 0 to -1, which
    // the distribution does not allow.
    const auto any = [&](const auto& rows) { return *std::next(rows.begin(), Roll(0, int(rows.size()) - 1)); };
    const StageDifficulty difficulty = any(Ranking::Difficulties);
    // All four ids are built before one is picked, so each table needs a row whichever kind gets
    // started.
    const std::array stages = {
        StageId(StageType::Staging, any(data.StageSetData)->stageId).Pack(),
        StageId::RankingPackId(difficulty),
        StageId::RushPackId(any(data.RushStageSetData)->stageId, difficulty),
        StageId(StageType::Mission, any(data.DailyMissionData)->stageId).Pack(),
    };
    VorStageStarter::Start({.StageId = any(stages)});
}

Vec2 Monkey::AnyPoint() {
    const float x = UpTo(Screen::Size().x);
    return {x, UpTo(Screen::Size().y)};
}

} // namespace Vorlane

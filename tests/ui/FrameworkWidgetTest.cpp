/*
 * Builds small widget trees from XML on a test canvas, works them by touch or direct calls, and
 * checks positions, colours and logged actions after set amounts of scene time. It covers
 * scrolling lists, radio groups, clickable areas, scale pulses and synchronised tweens.
 */
#include "engine/widgets/touch/TouchArea.h"
#include "tests/support/CanvasTest.h"
#include "ui/framework/VorClickable.h"
#include "ui/framework/VorRadioUI.h"
#include "ui/framework/VorScrollView.h"
#include "ui/framework/VorTickScaler.h"

namespace Vorlane {
namespace {

using namespace Flint;

class FrameworkWidgets : public CanvasTest {};

TEST_F(FrameworkWidgets, AListBringsAnItemIntoViewWithoutLeavingAGap) {
    Show(R"(<object name="List"><ScrollView Size="200 300" Padding="0"/>
              <object name="Grid"><Grid/><object><Widget Size="200 100"/></object></object></object>)");
    VorScrollView list(mRoot, "List");
    std::vector<Ref<SceneObject>> items;
    // Refills the list from nothing, so each case starts with fresh items. An item is filled while
    // still outside the tree and only then joins the grid.
    const auto fill = [&](int count) {
        list.Clear(false);
        items.clear();
        list.Add(count, [&](int, const Ref<SceneObject>& item) {
            EXPECT_FALSE(item->IsWithin(*mRoot)) << "filled before it joins the grid";
            items.push_back(item);
        });
        EXPECT_EQ(items.back()->Parent(), mRoot->Find("List/Grid"));
    };

    // The view is 300 high and an item 100, so items in full view have centres from 100 down to
    // -100. A ratio of -1 moves no more than needed: item 1 stays at 0, item 6 comes up to the
    // lower edge. A ratio of 0.5 centres, but the ends hold: item 9 stops at -100 and item 0 at
    // 100.
    const struct {
        int count, item;
        float ratio, y;
    } cases[] = {{10, 1, -1, 0},      {10, 6, -1, -100},  {10, 6, 0.5f, 0},
                 {10, 9, 0.5f, -100}, {10, 0, 0.5f, 100}, {2, 0, 0.5f, 100}};
    for (const auto& [count, item, ratio, y] : cases) {
        fill(count);
        list.ScrollTo(items[item], ratio, /*instantly=*/true);
        EXPECT_NEAR(items[item]->Position().y, y, 0.01) << item << " of " << count << " to " << ratio;
    }

    fill(10);
    list.EnsureVisible(items[9]);
    // This scroll takes time, so the item is not in view yet.
    EXPECT_FALSE(list.ScrollView()->Shows(*items[9]));
    mScene.StepFor(2);
    EXPECT_NEAR(items[9]->Position().y, -100, 0.1);
}

TEST_F(FrameworkWidgets, ARadioKeepsOneActive) {
    Show(R"(<object name="A"/><object name="B"/>)");
    VorRadioUI radio(mRoot, {"A", "B"});
    EXPECT_EQ(radio.Change(1), mRoot->Find("B"));
    // An index past the last item returns null and keeps the current choice.
    EXPECT_FALSE(radio.Change(2));
    EXPECT_EQ(radio.ActiveIndex(), 1);
    EXPECT_FALSE(radio.Item(0)->ActiveSelf());
    radio.Change(VorRadioUI::None);
    EXPECT_FALSE(radio.Item(1)->ActiveSelf());
    EXPECT_EQ(radio.ActiveIndex(), VorRadioUI::None);
}

TEST_F(FrameworkWidgets, AClickableActsOnceAndWithoutActionsLetsTouchesThrough) {
    Show(R"(<TouchArea Size="100"/><object name="Top"><TouchArea Size="100"/></object>)");
    std::string log;
    VorClickable::SetAction(mRoot, "", [&] { log += "below "; });
    VorClickable::SetAction(mRoot, "Top", [&] { log += "pressed "; }, /*actionOnPress=*/true);
    Finger(TouchPhase::Began, {});
    // The press acts at once, and the release that follows must add nothing.
    EXPECT_EQ(log, "pressed ");
    Finger(TouchPhase::Ended, {});

    // With its action removed, the upper area lets the tap reach the one below.
    VorClickable::SetAction(mRoot, "Top", {});
    Tap({});
    float dragged = 0;
    VorClickable::SetDragAction(mRoot, "", {}, [&](Vec2 delta) { dragged += delta.x; }, [&] { log += "dropped"; });
    Drag({-40, 0}, {40, 0});
    // "below" appears once, so the drag did not also count as a click.
    EXPECT_EQ(log, "pressed below dropped");
    EXPECT_FLOAT_EQ(dragged, 80);
}

TEST_F(FrameworkWidgets, APulseEndsAtItsBaseScaleAndColour) {
    Show(
        R"(<object name="A" scale="2"><Widget Tint="#00FF00"/><VorTickScaler TickColor="#FF0000" TickColorWidget="."/></object>)");
    const Ref<SceneObject> object = mRoot->Find("A");
    object->Get<VorTickScaler>()->Tick();
    mScene.Step();
    EXPECT_NEAR(object->LocalScale().x, 2.85, 0.05);
    EXPECT_GT(object->Get<Widget>()->Tint.r, 0.9f);
    mScene.StepFor(0.35f);
    // Compared exactly: the pulse must land on the base scale and tint, not merely near them.
    EXPECT_EQ(object->LocalScale(), Vec3(2));
    EXPECT_EQ(object->Get<Widget>()->Tint, Color::FromHex(0x00FF00));
}

TEST_F(FrameworkWidgets, SyncedTweensWaitPlayHoldAndStartAgain) {
    Show(R"(<VorTweenSync PreDelay="0.5" Duration="1" PostDelay="0.5"/>
            <object name="A"><TweenPosition To="100 0" Ease="Linear"/></object>)");
    // The waits add up. At 0.4 seconds the delay still holds, at 1.0 the tween is halfway, at 1.8
    // it rests at its end, and at 2.2 the next round of 2 seconds is in its delay again.
    for (const auto& [wait, x] : {std::pair{0.4f, 0.f}, {0.6f, 50.f}, {0.8f, 100.f}, {0.4f, 0.f}}) {
        mScene.StepFor(wait);
        EXPECT_NEAR(mRoot->Find("A")->LocalPosition().x, x, 2);
    }
}

} // namespace
} // namespace Vorlane

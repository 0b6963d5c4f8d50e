/*
 * Tests widgets by what comes out at both ends: the messages and values that touches, keys and the
 * wheel bring about, and the pixels of the drawn frame. A canvas test shows objects from markup,
 * drives them with fingers or keystrokes, then compares the log or the picture. Draw() has to run
 * before PixelAt(), which reads the last frame copied into mPicture, and Heard() empties the log,
 * so each expectation covers only what came since the one before. The plain tests further down
 * call markup parsing, text layout, fonts, the atlas and the sprite sheets directly. The atlas and
 * the default font are shared, so tests that use them must not count on finding them fresh.
 */
#include "engine/core/Misses.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/Tween.h"
#include "engine/widgets/paint/Atlas.h"
#include "engine/widgets/paint/SpriteSheets.h"
#include "engine/widgets/text/Face.h"
#include "tests/support/CanvasTest.h"

#include <gmock/gmock.h>

namespace Flint {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Green{0, 255, 0, 255};
// The untinted "Fill" sprite comes out in this colour, and a pixel that no widget covers comes out
// in Black; the pixel tests below rest on both.
constexpr Color32 White{255, 255, 255, 255};
constexpr Color32 Black{0, 0, 0, 255};

/// How many pixels of two pictures of one size differ by more than a level in any channel.
int PixelsApart(const Image& a, const Image& b) {
    // Widened to signed integers so that a difference can go below zero before abs; 3 - 5 in
    // unsigned bytes would not give 2.
    const auto channels = [](Color32 pixel) { return glm::ivec4(pixel.r, pixel.g, pixel.b, pixel.a); };
    // A pixel adds one however many of its channels differ. A difference of 1 passes and one of 2
    // counts. The index runs over the first picture, so the second must have at least as many
    // pixels.
    int apart = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i)
        apart += glm::any(glm::greaterThan(glm::abs(channels(a.Pixels[i]) - channels(b.Pixels[i])), glm::ivec4(1)));
    return apart;
}

/// Writes down the messages that its object gets.
class Recorder : public Behaviour, public TouchListener {
public:
    // Keeps a reference to the log, which must therefore outlive the object that carries the
    // recorder.
    explicit Recorder(std::vector<std::string>& log) : mLog(log) {}

    void OnPress(bool down) override { Note(down ? "down" : "up"); }
    void OnClick() override { Note("click"); }
    void OnDoubleClick() override { Note("double"); }

private:
    // Puts the object's name first, so that one log can serve many objects: a press on "High" is
    // noted as "High down".
    void Note(std::string_view message) { mLog.push_back(fmt::format("{} {}", Object().Name(), message)); }

    std::vector<std::string>& mLog;
};

// Fixture for the tests that need a canvas: it joins the shown objects to a message log and to a
// copy of the last drawn frame.
class Widgets : public CanvasTest {
protected:
    // Reaches only the areas that exist at the time of the call, so it has to come after Show().
    // The buttons of the list count as touch areas here too.
    void Record() {
        for (const Ref<TouchArea>& area : mRoot->GetAllInChildren<TouchArea>())
            area->Object().Add<Recorder>(mLog);
    }

    // Hands over the messages so far and leaves an empty log, so a second call straight after
    // returns nothing.
    std::vector<std::string> Heard() { return std::exchange(mLog, {}); }

    // Advances the scene by one fixed frame, so input and animation move on as well, and then
    // copies the finished frame.
    void Draw() {
        mScene.Step(Scene::FixedFrameTime, /*draw=*/true);
        mPicture = Display::ReadPixels();
    }

    // Takes canvas units, with the origin in the middle and y upwards, and turns them into a pixel
    // of the last Draw(). The cast drops the fraction, so points are best kept a few units away
    // from an edge.
    Color32 PixelAt(float x, float y) const {
        const Vec2 pixel = WidgetCamera::Current()->ToScreen({x, y});
        return mPicture.At(int(pixel.x), int(pixel.y));
    }

    /// Ten rows of 100 in a view of 300; the first row's centre starts at y = 100.
    void ShowList() {
        std::string rows;
        for (int i = 0; i < 10; ++i)
            rows += fmt::format(R"(<object name="{}"><Sprite Name="Fill" Size="200 100"/><Button/></object>)", i);
        // The rows add up to 1000 in a view of 300, so the list can scroll by 700 at most. Padding
        // is zero to keep that sum exact.
        Show(fmt::format(
            R"(<object name="List"><ScrollView Size="200 300" Padding="0"/><object name="Grid"><Grid/>{}</object></object>)",
            rows));
        // Brings the list to its start, which Scrolled() takes as zero; the recorders are added
        // last, when all rows exist.
        mRoot->Find<ScrollView>("List")->ResetPosition();
        Record();
    }

    // How far the list has moved up from its start, read off the first row: with that row's centre
    // at y = 300 the result is 200. It is negative while the list is pulled beyond its start.
    float Scrolled() { return mRoot->Find("List/Grid/0")->Position().y - 100; }

    // Posts all the strokes before a single step, so they are handled in their order within one
    // frame.
    void Type(std::initializer_list<Keystroke> strokes) {
        for (const Keystroke& stroke : strokes)
            Input::PostKeystroke(stroke);
        mScene.Step();
    }

    std::vector<std::string> mLog;
    Image mPicture;
};

TEST_F(Widgets, OnlyTheTopMostAreaIsTouched) {
    Show(R"(<object name="High"><Panel Depth="5"/><TouchArea Size="100"/></object>
            <object name="Early"><TouchArea Size="400"/></object>
            <object name="Late"><TouchArea Size="200"/></object>)");
    Record();
    // The areas reach 50, 100 and 200 units from the centre, so x = 0 lies in all three, 80 in two
    // and 150 in one. The panel's depth puts "High" first; between the other two, the later one
    // wins.
    for (const auto& [x, name] : {std::pair{0.f, "High"}, {80.f, "Late"}, {150.f, "Early"}}) {
        Tap({x, 0});
        EXPECT_THAT(Heard(),
                    ElementsAre(name + std::string(" down"), name + std::string(" up"), name + std::string(" click")));
    }

    // An area under a panel of zero alpha and a disabled area both let the touch through to what
    // lies below.
    mRoot->Find<Panel>("High")->Alpha = 0;
    mRoot->Find<TouchArea>("Late")->SetEnabled(false);
    Tap({0, 0});
    // The double click comes from the loop's last tap, which also landed on "Early"; the two taps
    // are 150 units apart and still count as a pair.
    EXPECT_THAT(Heard(), ElementsAre("Early down", "Early up", "Early click", "Early double"));
}

TEST_F(Widgets, AButtonClicksOnlyWhenReleasedOverItWhileEnabled) {
    Show(R"(<object name="B"><Sprite Name="Fill" Size="200 100"/><Button/></object>)");
    const Ref<Button> button = mRoot->Find<Button>("B");
    int clicks = 0;
    button->Clicked.Add([&] { ++clicks; });

    // Both ends lie on the button, which reaches 100 units to each side. The next drag ends at
    // 300, outside it, and adds no click.
    Drag({-50, 0}, {50, 0});
    EXPECT_EQ(clicks, 1) << "a shaky finger still clicks";
    Drag({0, 0}, {300, 0});
    Finger(TouchPhase::Began, {});
    // A cancelled touch ends the press without a click, even though the finger never left the
    // button.
    Finger(TouchPhase::Cancelled, {});
    button->SetInteractable(false);
    Tap({});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(true);
    // The second handler destroys the button during its own click, while finger 1 is still down on
    // it. Lifting that finger afterwards must neither click again nor reach the destroyed object.
    button->Clicked.Add([&] { mRoot->Find("B")->Destroy(); });
    Finger(TouchPhase::Began, {}, 1);
    Tap({});
    Finger(TouchPhase::Ended, {}, 1);
    EXPECT_EQ(clicks, 2) << "two fingers make one click";
}

TEST_F(Widgets, APressedButtonDarkensAndMovesOntoItsShadow) {
    Show(R"(<Sprite Name="Fill" Size="100" Shadow="10 -10" ShadowColor="#FF0000"/><Button/>)");
    Draw();
    // The sprite ends at 50, and its shadow, moved by 10 and -10, reaches 60 and -60, so this
    // point shows the shadow alone.
    EXPECT_EQ(PixelAt(55, -55), Red);
    Finger(TouchPhase::Began, {});
    Draw();
    // Pressed, the sprite lies where its shadow was and is drawn at four fifths of its brightness:
    // 255 * 0.8 = 204. The opposite corner, which it has left, is empty.
    EXPECT_EQ(PixelAt(55, -55), (Color32{204, 204, 204, 255}));
    EXPECT_EQ(PixelAt(-45, 45), Black);
}

TEST_F(Widgets, ADragFromAnItemScrollsTheListAndDoesNotClick) {
    ShowList();
    // At rest row n has its centre at 100 - 100n, so the finger goes down on row 2. Moving up by
    // 200 scrolls as far, and the release brings no click.
    Drag({0, -100}, {0, 100});
    EXPECT_THAT(Heard(), ElementsAre("2 down", "2 up"));
    EXPECT_NEAR(Scrolled(), 200, 1);

    // Row 0 is now at 300, which puts row 4 at -100. Row 1 is at 200, beyond the view's upper edge
    // at 150, so the tap there reaches nobody.
    Tap({0, -100});
    EXPECT_THAT(Heard(), ElementsAre("4 down", "4 up", "4 click"));
    Tap({0, 200});
    EXPECT_THAT(Heard(), IsEmpty()) << "the row there is clipped away";
    Draw();
    EXPECT_EQ(PixelAt(0, 145), White);
    EXPECT_EQ(PixelAt(0, 155), Black);
}

TEST_F(Widgets, AListCoastsAndStaysWithinItsEnds) {
    ShowList();
    // With no rest before the release, the list keeps the finger's speed: the drag alone accounts
    // for 60 and the coasting for what goes beyond it.
    Drag({0, 0}, {0, 60}, /*rest=*/0);
    mScene.StepFor(2);
    EXPECT_GT(Scrolled(), 150);

    // Pulls the list down past its start. It gives way while dragged, which makes the value
    // negative, and then springs back to zero.
    Drag({0, 140}, {0, -340});
    EXPECT_LT(Scrolled(), -20);
    mScene.StepFor(1);
    EXPECT_NEAR(Scrolled(), 0, 0.1);

    // A turn of the wheel far greater than the list's length stops at the end: 1000 of rows less
    // the view of 300.
    Input::PostWheel({0, -50}, Screen::Size() / 2.f);
    mScene.StepFor(1);
    EXPECT_NEAR(Scrolled(), 700, 0.1);
}

TEST_F(Widgets, AFieldIsEditedByCharacters) {
    Show(R"(<Label Size="300 50"/><TextInput MaxLength="5" SelectAllOnFocus="true"/>)");
    const Ref<TextInput> input = mRoot->Get<TextInput>();
    // Set before the handlers are added, so this value can't appear in the log. It is selected on
    // focus, and the first typed text replaces it.
    input->SetValue("old");
    input->Changed.Add([&] { mLog.push_back(input->Value()); });
    input->Submitted.Add([&] { mLog.push_back("submitted"); });

    // The field has no focus yet, so these characters must leave no trace in the log.
    Type({"deaf"});
    Tap({});
    EXPECT_TRUE(Input::TextField());
    // The caret steps before the last character and Backspace takes the middle one. Of the next
    // text the line break is dropped and only "abc" fits, as two of the five places are taken.
    // Backspace at the start does nothing and is not reported; Delete then removes the first
    // character.
    Type({"김철수", Key::Left, Key::Backspace, "a\nbcdef", Key::Home, Key::Backspace, Key::Delete});
    EXPECT_THAT(Heard(), ElementsAre("김철수", "김수", "김abc수", "abc수"));

    // Text still being composed is shown at the caret but is not part of the value: it raises no
    // change, and the six characters on show may exceed MaxLength.
    Input::PostComposition("にほ");
    mScene.Step();
    EXPECT_EQ(mRoot->Get<Label>()->Text, "にほabc수");
    // Enter submits and gives up the focus, so the strokes after it in the same frame are ignored.
    Type({"日", Key::Enter, "deaf"});
    EXPECT_THAT(Heard(), ElementsAre("日abc수", "submitted"));
    EXPECT_FALSE(Input::TextField());

    Tap({});
    Tap({0, 200});
    EXPECT_FALSE(input->HasFocus());
}

TEST_F(Widgets, ASpriteFillsAlongASideOrRoundItsCentre) {
    Show(R"(<Sprite Name="Fill" Size="200"/>)");
    const Ref<Sprite> sprite = mRoot->Get<Sprite>();
    // The quarters from the top right on, clockwise.
    const std::tuple<FillDirection, float, std::string_view> cases[] = {
        {FillDirection::Right, 0.5f, "..##"},         {FillDirection::Down, 0.5f, "#..#"},
        {FillDirection::Clockwise, 0.25f, "#..."},    {FillDirection::Clockwise, 0.75f, "###."},
        {FillDirection::Anticlockwise, 0.5f, "..##"}, {FillDirection::Anticlockwise, 0, "...."},
    };
    // Towards names the side that the fill moves to, so half a fill to the right covers the left
    // half. The round fills begin at the top: a quarter clockwise is the top right, and half
    // anticlockwise is the left side.
    for (const auto& [towards, fill, expected] : cases) {
        sprite->Towards = towards;
        sprite->Fill = fill;
        Draw();
        std::string seen;
        for (const Vec2& quarter : {Vec2(50, 50), Vec2(50, -50), Vec2(-50, -50), Vec2(-50, 50)})
            seen += PixelAt(quarter.x, quarter.y) == White ? '#' : '.';
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(Widgets, AShadowIsLeftOutOnlyWhereItsSolidWidgetHidesIt) {
    // Just short of opaque, the widget hides nothing and its shadow is drawn whole: the picture differs by a shade.
    const auto drawn = [&](std::string_view sprite, float alpha, float degrees, Vec2 scale) {
        // The place has fractions, so the sprite's edges fall between pixels, where a shadow cut
        // too far in would show. The large tinted widget behind makes a missing shadow differ from
        // the background.
        Show(fmt::format(R"(<TextureWidget Size="8000" Tint="#3050A0"/>
                            <object name="Clip"><Panel Clip="true" Size="300 180"/>
                              <object name="Shown" at="30.3 -10.6"><Sprite {} Shadow="9 -12"
                                                                             ShadowColor="#FF2000 0.6"/></object>
                            </object>)",
                         sprite));
        const Ref<SceneObject> shown = mRoot->Find("Clip/Shown");
        shown->Get<Sprite>()->Tint.a = alpha;
        shown->SetLocalRotation(glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)));
        shown->SetLocalScale({scale, 1});
        Draw();
        // Read before the objects are destroyed, as a measure of how much was drawn. The picture
        // is moved out as well, so mPicture is empty until the next Draw().
        const float drawn = WidgetCamera::Current()->DrawnPixels();
        mRoot->Destroy();
        return std::pair(std::exchange(mPicture, {}), drawn);
    };
    const struct {
        std::string_view sprite;
        float degrees;
        Vec2 scale;
    } cases[] = {
        {R"(Name="Fill" Size="200 90")", 0, {1, 1}},
        {R"(Name="Button_Normal" Size="260 95")", 0, {1, 1}},
        {R"(Name="Button_Primary" Size="330 120")", 0, {1.3f, 0.8f}}, // Cut by the panel's edges too.
        {R"(Name="Plate" Size="150 70" Fill="0.7")", 17, {1, 1}},
    };
    for (const auto& [sprite, degrees, scale] : cases) {
        const auto [hiding, fewer] = drawn(sprite, 1, degrees, scale);
        const auto [whole, more] = drawn(sprite, 0.999f, degrees, scale);
        // Without this check the comparison of the pictures would also pass if nothing were ever
        // left out.
        EXPECT_LT(fewer, more) << sprite << ": nothing was left out";
        EXPECT_EQ(PixelsApart(hiding, whole), 0) << sprite;
    }
}

TEST_F(Widgets, WhatASolidWidgetCoversIsLeftOut) {
    // Just short of opaque, the cover hides nothing and all under it is drawn: the picture differs by a shade.
    const auto drawn = [&](std::string_view cover, float alpha) {
        // Mixes a shadow, a translucent tint, additive light and outlined text under the cover, as
        // each blends in its own way. The cover's text supplies the rest of the object's opening
        // tag, so it has to begin with attributes.
        Show(fmt::format(R"(<TextureWidget Size="8000" Tint="#3050A0"/>
                            <object name="Under" at="10.4 3.7">
                              <Sprite Name="Button_Normal" Size="300 90" Shadow="6 -7"/>
                              <Sprite Name="Stripes" Size="66 80" Offset="100 0" Tint="#FFFFFF 0.3"/>
                              <Sprite Name="Glow" Size="200 60" Tint="#40C8E0 0.5" Additive="true"/>
                              <object at="-60 0"><Label Style="TitleOutlined" Text="UNDER"/></object>
                            </object>
                            <object name="Cover" {}</object>)",
                         cover));
        mRoot->Find<Sprite>("Cover")->Tint.a = alpha;
        Draw();
        const float drawn = WidgetCamera::Current()->DrawnPixels();
        mRoot->Destroy();
        return std::pair(std::exchange(mPicture, {}), drawn);
    };
    const std::string_view covers[] = {
        R"(at="11 4"><Sprite Name="Button_Locked" Size="304 94"/>)",       // all of it, as a lock covers a button
        R"(at="90 -20"><Sprite Name="Fill" Size="150 70"/>)",              // a part of it
        R"(at="-40 10" rot="0 0 21"><Sprite Name="Fill" Size="160 50"/>)", // turned across it
    };
    for (const std::string_view cover : covers) {
        const auto [hiding, fewer] = drawn(cover, 1);
        const auto [whole, more] = drawn(cover, 0.999f);
        EXPECT_LT(fewer, more) << cover << ": nothing was left out";
        EXPECT_EQ(PixelsApart(hiding, whole), 0) << cover;
    }
}

TEST_F(Widgets, ASpriteAndItsSurroundVeilTheScreenEvenlyAtAnySizeAndScale) {
    const struct {
        int width, height;
        Vec2 at, scale;
    } cases[] = {
        {1280, 720, {13.3f, -7.6f}, {2.3f, 0.7f}},
        {1024, 768, {-200.37f, 90.1f}, {4.2f, 0.8f}},
        {2340, 1080, {0.5f, 0.25f}, {1.8f, 1.8f}},
    };
    for (const auto& [width, height, at, scale] : cases) {
        Screen::Set(width, height);
        // The sprite and its surround meet along edges that the scale and position put at
        // fractions of a pixel. On white, an overlap would be darkened twice and a gap would stay
        // bright, so either shows as a seam.
        Show(R"(<TextureWidget Size="8000"/>
                <object name="Veil"><Sprite Name="Fill" Size="144" Surround="4000" Tint="#000000 0.5"/></object>)");
        const Ref<SceneObject> veil = mRoot->Find("Veil");
        veil->SetLocalPosition({at, 0});
        veil->SetLocalScale({scale, 1});
        Draw();
        const Color32 veiled = mPicture.At(0, 0);
        // Makes sure that a veil was drawn at all; an untouched white screen would be even too.
        EXPECT_NE(veiled, White);
        int seams = 0;
        for (const Color32& pixel : mPicture.Pixels)
            seams += pixel != veiled;
        EXPECT_EQ(seams, 0) << width << "x" << height;
        mRoot->Destroy();
    }
}

TEST_F(Widgets, ADrawThatLeftItsTextureOutForAVeilShowsAPictureWhenTheVeilIsGone) {
    Show(R"(<object name="Veil"><TextureWidget Size="8000" Tint="#3050A0 0.5"/></object>
            <object><Sprite Name="Ring" Size="128"/></object>)");
    // This frame has to be drawn with the veil in place, since the test is about what the next one
    // makes of it. A ring drawn as a plain square afterwards would fill its own hole.
    Draw();
    EXPECT_NE(PixelAt(0, 0), Black);
    mRoot->Find("Veil")->SetActive(false);
    Draw();
    EXPECT_EQ(PixelAt(0, 0), Black) << "the ring's hole";
    EXPECT_EQ(PixelAt(58, 0), White);
}

TEST_F(Widgets, AModelIsDrawnBetweenTheWidgetsAroundIt) {
    Show(R"(<Sprite Name="Fill" Size="300" Tint="#FF0000"/>
            <object name="Model" at="0 0 -300" scale="200" layer="UI"><MeshRenderer Materials="Unlit"/></object>
            <object><Sprite Name="Fill" Size="100" Tint="#00FF00"/></object>)");
    // The scale of 200 makes the quad reach 100 from the centre, between the red sprite's 150 and
    // the green one's 50. So 125 shows red, 75 the model and 0 the green sprite lying over it.
    mRoot->Find<MeshRenderer>("Model")->SharedMesh = Mesh::Quad();
    Draw();
    EXPECT_EQ(PixelAt(125, 0), Red);
    EXPECT_EQ(PixelAt(75, 0), White);
    EXPECT_EQ(PixelAt(0, 0), Green);
}

TEST_F(Widgets, APanelIsOneDrawAndIsRebuiltOnlyWhenItChanged) {
    Show(R"(<object name="A"><Panel/><use template="Kit/Gold" name="Gold"/><use template="Kit/ModeButton"/></object>
            <object name="B"><Panel/><use template="Kit/Row"/></object>)");
    Draw();
    // One draw for each of the two panels, however many widgets they hold, besides those that the
    // display itself needs to finish a frame.
    EXPECT_EQ(Graphics::Stats().DrawCalls, 2 + Display::FinishingDraws());
    Draw();
    EXPECT_EQ(WidgetCamera::Current()->RebuiltBatches(), 0);
    mRoot->Find<Label>("A/Gold/Label")->Text = "1";
    Draw();
    // Only the panel that holds the changed label is rebuilt; the other keeps its batch.
    EXPECT_EQ(WidgetCamera::Current()->RebuiltBatches(), 1);
}

TEST_F(Widgets, AnAtlasPageGrowsWithoutLosingOrMovingWhatItHolds) {
    // The square and the strip fill most of the rows that a page starts with, on a shelf each.
    Show(R"(<object name="First" at="-500 0"><Panel/><Sprite Name="Fill" Size="100" Tint="#FF0000"/></object>
            <object name="Strip" at="150 0"><Sprite Name="Background_Character_Icon_Green" Size="500 120"/></object>)");
    Draw();
    EXPECT_EQ(PixelAt(-500, 0), Red);
    // The colour is taken from the picture rather than written out, so the check against Black
    // makes sure that the strip was there to begin with.
    const Color32 strip = PixelAt(150, 0);
    EXPECT_NE(strip, Black);

    // The second square is only on the graphics card by the time that the page grows, for the strip drawn lower,
    // which needs a shelf of its own.
    const Ref<SceneObject> second = mRoot->Find("First")->Clone(mRoot);
    second->SetLocalPosition({-500, 200, 0});
    // A new size calls for a picture of its own, so the clone can't reuse the one that the first
    // square already has in the atlas.
    second->Get<Sprite>()->Size = Vec2(120);
    Draw();
    mRoot->Find<Sprite>("Strip")->Size = {500, 60};
    Draw();
    EXPECT_EQ(PixelAt(-500, 200), Red);
    EXPECT_EQ(PixelAt(-500, 0), Red);
    EXPECT_EQ(PixelAt(150, 0), strip);
}

TEST_F(Widgets, ALargePictureShowsWholeBesideTheSmallOnes) {
    // The sheet is larger than a shelf takes, so it is packed apart from the squares; its corners are its plain fill.
    Show(R"(<object name="Square" at="-500 0"><Panel/><Sprite Name="Fill" Size="100" Tint="#FF0000"/></object>
            <object name="Sheet" at="150 0"><Sprite Name="Background_Character_Icon_Green" Size="900 650"/></object>
            <object name="Other" at="-500 200"><Sprite Name="Fill" Size="100" Tint="#FF0000"/></object>)");
    Draw();
    constexpr Color32 SheetFill{0x14, 0x70, 0x78, 255};
    // The sheet spans 900 by 650 about (150, 0), so its edges are at -300, 600 and 325 up and
    // down. These points lie 2 units inside, and the two black ones below lie 3 units outside.
    for (const Vec2& corner : {Vec2(-298, 323), Vec2(-298, -323), Vec2(598, -323)})
        EXPECT_EQ(PixelAt(corner.x, corner.y), SheetFill) << corner.x << " " << corner.y;
    EXPECT_EQ(PixelAt(-303, 0), Black);
    EXPECT_EQ(PixelAt(603, 0), Black);
    EXPECT_EQ(PixelAt(-500, 0), Red);
    EXPECT_EQ(PixelAt(-500, 200), Red);
}

TEST_F(Widgets, TheAtlasStartsAfreshOnceLargePicturesWouldHaveFilledTooManyPages) {
    // Each of these takes half a page, and a picture shown at ever new sizes makes a new one for each.
    Atlas& atlas = Atlas::Shared();
    // Other tests fill the same atlas, so it is trimmed first and its generation is compared with
    // the one read here, not with a fixed number.
    atlas.Trim();
    const int generation = atlas.Generation();
    const auto make = [] {
        return Atlas::Picture{Image(Atlas::LargestPicture, Atlas::PageSize / 2 - 8, {255, 0, 0, 255})};
    };
    atlas.Find(~uint64_t(0), make);
    atlas.Trim();
    EXPECT_EQ(atlas.Generation(), generation);
    // The inverted keys are all different, so each turn adds a picture. The limit of 12 ends the
    // loop if the atlas never starts afresh, and the last check then fails.
    for (uint64_t key = 1; key <= 12 && atlas.Generation() == generation; ++key) {
        atlas.Find(~key, make);
        atlas.Trim();
    }
    EXPECT_EQ(atlas.Generation(), generation + 1);
}

TEST_F(Widgets, AnchorsKeepTheirDistanceFromTheEdge) {
    Screen::Set(1024, 768);
    Show(R"(<object name="A" at="-600 300"><Anchor To="TopLeft"/></object>)");
    const Ref<SceneObject> clone = mRoot->Find("A")->Clone(mRoot);
    // In this taller shape the canvas reaches 120 units further up, so the object moves from 300
    // to 420 and keeps its distance from the top. Its x is unchanged. The offset then adds 130 to
    // it.
    EXPECT_EQ(clone->LocalPosition(), Vec3(-600, 420, 0));
    clone->Get<Anchor>()->SetOffset({130, 0});
    EXPECT_EQ(clone->LocalPosition(), Vec3(-470, 420, 0));
}

TEST_F(Widgets, ATweenPlaysAgainWhenItsObjectReturns) {
    Show(
        R"(<object name="A" active="false"><TweenPosition To="100 0" Delay="0.5" Duration="1" Ease="Linear"/></object>)");
    const Ref<SceneObject> object = mRoot->Find("A");
    for (int round = 0; round < 2; ++round) {
        object->SetActive(true);
        // Checked before any step: in the second round the object was left at 100, and it must be
        // back at its start as soon as it is active.
        EXPECT_EQ(object->LocalPosition().x, 0);
        mScene.StepFor(1);
        // After one second, half went on the delay and half on the movement, so the object is
        // halfway. After two it has been at rest for half a second.
        EXPECT_NEAR(object->LocalPosition().x, 50, 0.1);
        mScene.StepFor(1);
        EXPECT_EQ(object->LocalPosition().x, 100);
        object->SetActive(false);
    }
}

TEST(Markup, BrokenTagsAndBytesShowAsText) {
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"[FF0000]a[-]b", U"ab"},    {"[FF00]a[-]", U"[FF00]a[-]"},       {"[GG0000]a", U"[GG0000]a"},
        {"[-12345][", U"[-12345]["}, {"a\xFF[ff0000", U"a\uFFFD[ff0000"},
    };
    // Only six hex digits in closed brackets make a colour tag. One with too few digits, a wrong
    // character or no closing bracket stays as it was typed, and a byte that is not UTF-8 becomes
    // U+FFFD.
    for (const auto& [text, shown] : cases)
        EXPECT_TRUE(ParseMarkup(text).Characters == shown) << text;

    // Colours nest: the first closing tag returns from green to red, and the second to no colour
    // at all. There is one entry for each character shown, none for the tags.
    EXPECT_THAT(
        ParseMarkup("[FF0000]a[00FF00]b[-]c[-]d").Colors,
        ElementsAre(Color::FromHex(0xFF0000), Color::FromHex(0x00FF00), Color::FromHex(0xFF0000), std::nullopt));
}

/// The characters of each line, between "|".
std::string Lines(std::string_view text, float width) {
    const RichText rich = PlainText(text);
    const TextLayout layout(rich, Fonts::Shared().Default(), {.FontSize = 10, .Box = {width, 0}, .Wrap = true});
    std::string lines;
    // The text must yield at least one glyph, as front() has nothing to refer to otherwise.
    float baseline = layout.Glyphs().front().Origin.y;
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
        // Glyphs of one line share their baseline exactly, so any change of it marks a new line.
        // The bar goes in before the glyph that opens that line.
        if (std::exchange(baseline, glyph.Origin.y) != glyph.Origin.y) lines += '|';
        Utf8::Append(lines, rich.Characters[glyph.Character]);
    }
    return lines;
}

TEST(TextLayout, BreaksLinesAsEachScriptDoes) {
    EXPECT_EQ(Lines("one two three\nfour", 45), "one two|three|four");
    // A run without spaces is broken wherever the width is used up.
    EXPECT_EQ(Lines("0000000000", 25), "0000|0000|00");
    // Korean breaks at the space, although more syllables would have fitted on the first line.
    EXPECT_EQ(Lines("가나 다라마", 45), "가나|다라마");
    EXPECT_EQ(Lines("日本語漢字。", 33), "日本語|漢字。");
    // Three characters fit on a line, but the full stop may not begin one, so the character before
    // it moves down with it.
    EXPECT_EQ(Lines("日本語。漢字", 33), "日本|語。漢|字");
}

TEST(TextLayout, ShrinksIntoItsBoxAboutItsPivot) {
    const TextLayout layout(PlainText("a rather long caption"), Fonts::Shared().Default(),
                            {.FontSize = 40, .Box = {200, 0}, .Pivot = ShareOf(Pivot::TopRight)});
    EXPECT_EQ(layout.LineCount(), 1);
    EXPECT_NEAR(layout.Bounds().width, 190, 10);
    // With the pivot at the top right, that corner of the text lies at the origin and the text
    // extends to the left and down.
    EXPECT_EQ(layout.Bounds().Max(), Vec2());
}

TEST(Fonts, EachShowsEveryScript) {
    for (const char* path : {"Font/NotoSans-Bold", "Font/NanumGothicBold", "Font/LogoTypeGothicCondense"}) {
        // One character each from several scripts, and the replacement character that stands in
        // for broken bytes. FaceFor() may pick a fallback face, but that face must really have the
        // character.
        for (const char32_t character : std::u32string_view(U"Aя김漢のก\uFFFD"))
            EXPECT_TRUE(Font::Load(path)->FaceFor(character).Has(character)) << path << " " << uint32_t(character);
    }
    EXPECT_FALSE(Font::Load("Font/Other"));
}

TEST(Atlas, APatchLosesOnlyWhatSamplesClearPixelsAlone) {
    // Blocks of colour on a clear picture. Where the patch was cut away, a sample's four nearest pixels are all clear.
    const auto inside = [](const Patch& patch, Vec2 point) {
        const auto corners = patch.Corners();
        for (size_t i = 0; i < corners.size(); ++i) {
            const Vec2 from = corners[i].Position, to = corners[(i + 1) % corners.size()].Position;
            // The corners run clockwise, so a point to the left of any edge is outside. This holds
            // for a convex outline only. A point on an edge counts as inside, and a patch without
            // corners contains nothing.
            if ((to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x) > 0) return false;
        }
        return !corners.empty();
    };
    const struct {
        glm::ivec2 size;
        std::vector<glm::ivec4> blocks; // From a corner to the one across, both included.
        Vec2 shownFrom, scale;
    } cases[] = {
        {{20, 12}, {{8, 4, 11, 7}}, Vec2(-1), Vec2(1)},                    // a sharp sprite's fringe
        {{30, 20}, {{0, 0, 2, 2}, {27, 17, 29, 19}}, Vec2(0.5f), Vec2(3)}, // a soft one, stretched
        {{16, 40}, {{3, 30, 3, 30}, {12, 5, 14, 9}}, Vec2(-1), {0.6f, 2.2f}},
    };
    // Raised for each case, so that every picture goes into the shared atlas under a key of its
    // own.
    uint64_t key = 0x5EED'C0DE;
    for (const auto& [size, blocks, shownFrom, scale] : cases) {
        Image picture(size.x, size.y);
        for (const glm::ivec4& block : blocks) {
            for (int y = block.y; y <= block.w; ++y) {
                for (int x = block.x; x <= block.z; ++x)
                    picture.At(x, y) = {200, 100, 50, 255};
            }
        }
        const Atlas::Region& region = Atlas::Shared().Find(++key, [&] { return Atlas::Picture{picture}; });
        // The shown part starts at shownFrom and ends as far from the opposite corner, then is
        // scaled. From -1, a 20 by 12 picture is shown as 22 by 14, with a pixel of margin all
        // round.
        const Rect shown = Rect::FromCorners(Vec2(0), (Vec2(size) - 2.f * shownFrom) * scale);
        Patch patch(region.Page, shown, Rect(0, 0, 1, 1), Color());
        region.LeaveOutClearEdges(shown, shownFrom, patch);

        // Whatever lies outside the picture counts as clear, since a negative shownFrom lets
        // samples fall there.
        const auto clear = [&](int x, int y) {
            return x < 0 || y < 0 || x >= size.x || y >= size.y || picture.At(x, y).a == 0;
        };
        int cutAway = 0, wrong = 0;
        for (float y = 0.05f; y < shown.height; y += 0.1f) {
            for (float x = 0.05f; x < shown.width; x += 0.1f) {
                if (inside(patch, {x, y})) continue;
                ++cutAway;
                // Pixel centres lie at halves, hence the 0.5; the floor gives the lower of the two
                // neighbours on each axis. In the first case x = 8.45 falls between columns 6 and
                // 7, which are clear, while 8.55 falls between 7 and 8, where the block begins.
                const glm::ivec2 near = glm::floor(shownFrom + Vec2(x, y) / scale - 0.5f);
                wrong += !(clear(near.x, near.y) && clear(near.x + 1, near.y) && clear(near.x, near.y + 1) &&
                           clear(near.x + 1, near.y + 1));
            }
        }
        // A patch that kept its whole rectangle would have no wrong points either, so something
        // must have been cut.
        EXPECT_GT(cutAway, 0) << size.x << "x" << size.y;
        EXPECT_EQ(wrong, 0) << size.x << "x" << size.y;
    }
}

TEST(SpriteSheets, EverySpriteShowsSomething) {
    const SpriteSheets& sheets = SpriteSheets::Shared();
    for (const auto& [name, drawing] : sheets.All())
        EXPECT_TRUE(std::ranges::any_of(sheets.Rasterise(drawing, 48, 48).Pixels, &Color32::a)) << name;
}

TEST(SpriteSheets, TextBecomesShapesAndFaultsNameTheirLine) {
    Content::Add(
        "sheets/a.svg",
        R"(<svg><symbol id="I" viewBox="0 0 40 40"><text x="20" y="38" font-size="50" text-anchor="middle" fill="#F00">I</text></symbol>
        <symbol id="Loop" viewBox="0 0 1 1"><use href="#Loop"/></symbol></svg>)");
    // Loading accepts the symbol that uses itself; the fault comes up only when it is rasterised.
    // The message gives the file and the line where the symbol stands.
    const SpriteSheets sheets("sheets");
    const Image letter = sheets.Rasterise(*sheets.Find("I"), 40, 40);
    EXPECT_EQ(letter.At(20, 20), Red);
    EXPECT_EQ(letter.At(5, 20).a, 0);
    EXPECT_THAT([&] { sheets.Rasterise(*sheets.Find("Loop"), 1, 1); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("a.svg:2")));

    // Kept in a folder of its own, because this fault is raised while the sheets are being loaded
    // and would stop the others there too.
    Content::Add(
        "dashed/b.svg",
        "<svg>\n<symbol id=\"D\" viewBox=\"0 0 9 9\"><path d=\"M0 0H9\" stroke-dasharray=\"2 1\"/></symbol></svg>");
    EXPECT_THAT([] { SpriteSheets("dashed"); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr("b.svg:2")));
}

} // namespace
} // namespace Flint

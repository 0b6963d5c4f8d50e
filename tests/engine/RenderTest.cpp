/*
 * Draws small scenes into a 64 x 64 screen and checks single pixels, whole pictures and the counts
 * that Graphics keeps. A shared fixture owns the scene and a flat camera and makes coloured
 * squares, which the tests place, change and look at again. Reading a pixel through it steps the
 * scene by a frame and draws, so the number and order of reads matter wherever a backdrop is kept
 * between frames. The counts of draws, triangles and live GL objects show what a picture can't,
 * such as things skipped or given back.
 */
#include "engine/core/Content.h"
#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SkinnedRenderer.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

namespace Flint {
namespace {

constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1}, Black = Color::Black();

// Compares red, green and blue together and leaves alpha out. The distance of 0.02 allows about
// five steps of 255, enough for rounding in blends but not for a wrong colour.
MATCHER_P(Shows, color, "") {
    const Vec4 seen = arg.ToColor().ToVec4();
    *result_listener << fmt::format("it is {:.2f} {:.2f} {:.2f}", seen.r, seen.g, seen.b);
    return glm::distance(Vec3(seen), Vec3(color.ToVec4())) < 0.02f;
}

MATCHER_P(IsNear, point, "") {
    return glm::distance(arg, point) < 1e-3f;
}

/// A screen of 64 x 64 pixels and a flat camera that sees one unit to a pixel, with the origin in the middle.
class Drawing : public testing::Test {
protected:
    static constexpr int Side = 64;

    // The screen size is not tied to the fixture, so it is set back for the tests that follow.
    ~Drawing() override { Screen::Set(1280, 720); }

    Drawing() {
        Screen::Set(Side, Side);
        mCamera = AddCamera();
    }

    static Ref<Camera> AddCamera() {
        const Ref<Camera> camera = SceneObject::Create("Camera")->Add<Camera>();
        camera->Object().SetPosition({0, 0, -50});
        camera->Orthographic = true;
        camera->OrthographicSize = Side / 2.f;
        return camera;
    }

    static std::shared_ptr<Material> Paint(Color color) {
        const auto paint =
            color.a < 1 ? Material::Load("Unlit")->Copy() : std::make_shared<Material>(Shader::Load("Unlit"));
        paint->SetColor(Property::Tint, color);
        return paint;
    }

    // The quad is one unit wide, so the scale is the side in pixels: 16 covers -8 to 8 around its
    // place. Tests that edit vertices first put in a mesh of their own, as this one is the common
    // quad.
    template <class T = MeshRenderer>
    static Ref<T> AddSquare(Color color, Vec3 at = {}, float size = 16) {
        const Ref<T> square = SceneObject::Create("Square")->Add<T>();
        square->Object().SetPosition(at);
        square->Object().SetLocalScale(Vec3(size));
        square->SharedMesh = Mesh::Quad();
        square->Materials = {Paint(color)};
        return square;
    }

    // Counts from the middle of the screen, so (0, 0) reads pixel (32, 32). Every call runs one
    // more frame, and the draw counts read after it belong to that frame.
    Color32 PixelAt(int x, int y) {
        mScene.Step(Scene::FixedFrameTime, /*draw=*/true);
        return Display::ReadPixels().At(Side / 2 + x, Side / 2 + y);
    }

    Scene mScene;
    Ref<Camera> mCamera;
};

TEST_F(Drawing, TouchesTheDriverOnlyWhenAskedAndGivesBackWhatItTook) {
    const int before = Graphics::Stats().LiveGlObjects;
    AddSquare(Red);
    mScene.Step();
    EXPECT_EQ(Graphics::Stats().LiveGlObjects, before);

    PixelAt(0, 0);
    const int drawn = Graphics::Stats().LiveGlObjects;
    const Ref<MeshRenderer> second = AddSquare(Green);
    second->SharedMesh = std::make_shared<Mesh>(Mesh::Quad()->Data());
    // Far outside the 64 visible units, so it adds no draw: two squares of two triangles remain.
    AddSquare(Blue, {500, 0, 0});
    PixelAt(0, 0);
    EXPECT_EQ(Graphics::Stats().DrawCalls, 2 + Display::FinishingDraws());
    EXPECT_EQ(Graphics::Stats().Triangles, 4 + 2 * Display::FinishingDraws());
    EXPECT_GT(Graphics::Stats().LiveGlObjects, drawn);

    second->Object().Destroy();
    mScene.Step();
    EXPECT_EQ(Graphics::Stats().LiveGlObjects, drawn);
}

TEST_F(Drawing, SmoothsTheEdgesOfTheSceneButNotOfWhatIsLaidOverIt) {
    AddSquare(Red, {}, 40)->Object().SetLocalEuler({0, 0, 20});
    const Ref<MeshRenderer> sheet = AddSquare(Green, {0, 0, -1}, 24);
    sheet->Object().SetLocalEuler({0, 0, -35});
    sheet->OwnMaterial().Overlay = true;
    mScene.Step(Scene::FixedFrameTime, /*draw=*/true);

    // The frame as drawn holds in its alpha how much of each pixel is the scene.
    const Image drawn = Display::Target()->ReadPixels();
    const Image shown = Display::ReadPixels();
    int covered = 0, smoothed = 0;
    for (size_t i = 0; i < drawn.Pixels.size(); ++i) {
        const Color32 before{drawn.Pixels[i].r, drawn.Pixels[i].g, drawn.Pixels[i].b, 255}, after = shown.Pixels[i];
        if (drawn.Pixels[i].a == 0) {
            ++covered;
            EXPECT_EQ(after, before) << "pixel " << i << " of the sheet";
        } else if (after != before) {
            ++smoothed;
        }
    }
    // The sheet covers about 24 x 24 = 576 pixels, and the limit leaves room for its slanted
    // edges. The second count proves that smoothing ran at all.
    EXPECT_GT(covered, 400);
    EXPECT_GT(smoothed, 40);
}

TEST_F(Drawing, APassLeftOutIsMissingFromEveryFrameUntilItIsPutBack) {
    AddSquare(Red, {0, 0, 1}, 40);
    const Ref<MeshRenderer> sheet = AddSquare(Green, {}, 8);
    sheet->OwnMaterial().Overlay = true;
    // Puts the pass back before returning, as the setting would otherwise carry over into the next
    // draw.
    const auto drawnWithout = [&](std::optional<RenderPass> pass) {
        RenderPasses::LeaveOut(pass);
        const Color32 seen = PixelAt(0, 0);
        RenderPasses::LeaveOut(std::nullopt);
        return seen;
    };
    EXPECT_THAT(drawnWithout(std::nullopt), Shows(Green));
    // An overlay belongs to the Widgets pass, so without it the red square behind shows. Leaving
    // out either of the other two takes nothing from the sheet.
    EXPECT_THAT(drawnWithout(RenderPass::Widgets), Shows(Red));
    EXPECT_THAT(drawnWithout(RenderPass::Opaque), Shows(Green));
    EXPECT_THAT(drawnWithout(RenderPass::SeeThrough), Shows(Green));

    // A scope names the pass of the draws within it, and the outer of two holds.
    const RenderPasses::Scope outer(RenderPass::Smoothing);
    const RenderPasses::Scope inner(RenderPass::Copies);
    EXPECT_EQ(RenderPasses::Of(sheet->OwnMaterial()), RenderPass::Smoothing);
}

TEST_F(Drawing, ABackdropDrawnWithAPassLeftOutIsNotKeptOnceThePassIsBack) {
    AddSquare(Red)->OwnMaterial().Queue = RenderQueue::LastBackdrop;
    RenderPasses::LeaveOut(RenderPass::Opaque);
    // Two frames without the pass, as the second is the one in which a backdrop would be copied.
    // If that copy were kept, the next frame would still lack the red square.
    PixelAt(0, 0);
    EXPECT_THAT(PixelAt(0, 0), testing::Not(Shows(Red)));
    RenderPasses::LeaveOut(std::nullopt);
    EXPECT_THAT(PixelAt(0, 0), Shows(Red));
}

TEST_F(Drawing, BlendsSeeThroughThingsFromFarToNearUnlessTheQueueSaysOtherwise) {
    AddSquare(Red.WithAlpha(0.5f), {0, 0, -1});
    const Ref<MeshRenderer> far = AddSquare(Green.WithAlpha(0.5f), {0, 0, 1});
    AddSquare(Blue, {0, 0, 2});
    // Blue first, then green at half gives (0, 0.5, 0.5), then red at half gives (0.5, 0.25,
    // 0.25). The nearest was added first, so the order comes from depth.
    EXPECT_THAT(PixelAt(0, 0), Shows(Color{0.5f, 0.25f, 0.25f}));

    // One step later in the queue puts green after red although it is farther: (0.5, 0, 0.5)
    // becomes (0.25, 0.5, 0.25).
    far->OwnMaterial().Queue = RenderQueue::Transparent + 1;
    EXPECT_THAT(PixelAt(0, 0), Shows(Color{0.25f, 0.5f, 0.25f}));
}

TEST_F(Drawing, AHigherSortOrderCoversWhatIsNearer) {
    AddSquare(Red, {0, 0, -10})->SortOrder = 1;
    const Ref<MeshRenderer> model = AddSquare(Green, {0, 0, 10});
    EXPECT_THAT(PixelAt(0, 0), Shows(Red));

    model->SortOrder = 2;
    EXPECT_THAT(PixelAt(0, 0), Shows(Green));
}

TEST_F(Drawing, ShowsFrontsOnlyEvenInAMirror) {
    SceneObject& square = AddSquare(Red)->Object();
    square.SetLocalScale({-16, 16, 16});
    EXPECT_THAT(PixelAt(0, 0), Shows(Red));
    square.SetLocalEuler({0, 180, 0});
    EXPECT_THAT(PixelAt(0, 0), Shows(Black));
}

TEST_F(Drawing, SkinFollowsItsBonesOnTheScreenAndWhenBaked) {
    const Ref<SkinnedRenderer> skin = AddSquare<SkinnedRenderer>(Red);
    MeshData data = Mesh::Quad()->Data();
    // The lower left corner hangs on the first bone, both upper ones on the second, and the lower
    // right on each by half. With identity bind poses, a bone at the object's own place leaves the
    // corners where the mesh has them.
    data.Weights = {{0}, {1}, {1}, {0, 1, 0.5f}};
    data.BindPoses = {Mat4(1), Mat4(1)};
    // As a model's layers are, so that the pose is baked from the arrays that come back from the card.
    skin->SharedMesh = std::make_shared<Mesh>(data, Mesh::Keeping::CardOnly);
    skin->Bones = {SceneObject::Create("Foot", skin->Object()), SceneObject::Create("Head", skin->Object())};
    skin->RootBone = skin->Bones[1];
    EXPECT_THAT(PixelAt(0, 20), Shows(Black));

    // The second bone rises by 16: the upper edge goes from 8 to 24 and the lower right corner
    // from -8 to 0. The lower edge now slants, so (-7, -6) is above it and (6, -4) below.
    skin->Bones[1]->SetPosition({0, 16, 0});
    EXPECT_THAT(PixelAt(0, 20), Shows(Red));
    EXPECT_THAT(PixelAt(-7, -6), Shows(Red));
    EXPECT_THAT(PixelAt(6, -4), Shows(Black));

    Mesh baked;
    skin->BakeMesh(baked);
    EXPECT_THAT(baked.Data().Positions, testing::ElementsAre(IsNear(Vec3(-8, -8, 0)), IsNear(Vec3(-8, 24, 0)),
                                                             IsNear(Vec3(8, 24, 0)), IsNear(Vec3(8, 0, 0))));

    // Stretched between two bones that are both out of sight, it still crosses the view.
    skin->Bones[0]->SetPosition({-60, 0, 0});
    // The corners are now at x = -68, 52, 68 and 8. At the height of the middle the shape runs
    // from -8 to 38, so bounds laid around the root bone alone would drop it.
    skin->Bones[1]->SetPosition({60, 0, 0});
    EXPECT_THAT(PixelAt(0, 0), Shows(Red));

    skin->Bones[0]->SetPosition({100, 0, 0});
    skin->Bones[1]->SetPosition({100, 20, 0});
    EXPECT_THAT(PixelAt(0, 0), Shows(Black));
    EXPECT_EQ(Graphics::Stats().Triangles, 2 * Display::FinishingDraws());
}

TEST_F(Drawing, ShowsMeshesAndTexturesAsTheyAreRewritten) {
    const Ref<MeshRenderer> square = AddSquare(Color::White());
    const auto texture = std::make_shared<ImageTexture>(Image(2, 2, Color32::From(Red)), TextureFilter::Point);
    square->SharedMesh = std::make_shared<Mesh>(Mesh::Quad()->Data());
    square->OwnMaterial().SetTexture(Property::MainTexture, texture);
    EXPECT_THAT(PixelAt(-4, 4), Shows(Red));

    texture->SetPixel(0, 1, Color32::From(Green));
    // The texture is two pixels wide, so x = 2 lies outside and must be dropped. Taken as a flat
    // index, 2 + 0 * 2, it would hit the green pixel just set at (0, 1).
    texture->SetPixel(2, 0, Color32::From(Blue));
    EXPECT_THAT(PixelAt(-4, 4), Shows(Red));
    // Pixels reach the screen with Apply, whereas the mesh edit below shows at the next draw
    // without such a call.
    texture->Apply();
    EXPECT_THAT(PixelAt(-4, 4), Shows(Green));

    for (Vec3& position : square->SharedMesh->Edit().Positions)
        position.x += 1;
    EXPECT_THAT(PixelAt(12, 4), Shows(Green));
}

TEST_F(Drawing, ACardOnlyMeshKeepsDrawingAndItsBoundsButNotItsArrays) {
    const Ref<MeshRenderer> square = AddSquare(Color::White());
    MeshData data = Mesh::Quad()->Data();
    data.Colors.assign(data.Positions.size(), Color32::From(Red));
    data.Extras.assign(data.Positions.size(), Vec4(0.25f, 1, 0, 0));
    const MeshData original = data;
    // CardOnly gives up the arrays once the mesh has been drawn. Until then Data still answers, as
    // the count of indices before the first frame shows.
    square->SharedMesh = std::make_shared<Mesh>(std::move(data), Mesh::Keeping::CardOnly);
    const Bounds bounds = square->SharedMesh->LocalBounds();
    EXPECT_EQ(square->SharedMesh->Data().Indices.size(), 6u);

    // A neighbour without colours must not take this one's.
    AddSquare(Blue, {20, 0, 0});
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_THAT(PixelAt(0, 0), Shows(Red));
        EXPECT_THAT(PixelAt(20, 0), Shows(Blue));
    }
    EXPECT_EQ(Graphics::Stats().Triangles, 4 + 2 * Display::FinishingDraws());
    EXPECT_EQ(square->SharedMesh->LocalBounds().center, bounds.center);
    EXPECT_EQ(square->SharedMesh->IndexCount(), 6u);
    EXPECT_THROW(square->SharedMesh->Data(), std::logic_error);
    EXPECT_THROW(square->SharedMesh->Edit(), std::logic_error);

    const MeshData back = square->SharedMesh->CopyData();
    EXPECT_EQ(back.Positions, original.Positions);
    EXPECT_EQ(back.UVs, original.UVs);
    EXPECT_EQ(back.Colors, original.Colors);
    EXPECT_EQ(back.Extras, original.Extras);
    EXPECT_EQ(back.Indices, original.Indices);
    EXPECT_TRUE(back.Normals.empty() && back.Weights.empty());
}

TEST_F(Drawing, SplitViewportsKeepToTheirOwnHalfAndLayersAlsoWhenTheirBackdropIsKept) {
    const Ref<Camera> right = AddCamera();
    mCamera->Viewport = {0, 0, 0.5f, 1};
    mCamera->Sees = LayerMask::Of(0);
    right->Viewport = {0.5f, 0, 0.5f, 1};
    right->Sees = LayerMask::Of(1);
    right->BackgroundColor = Blue;
    const Ref<MeshRenderer> red = AddSquare(Red, {}, 40);
    const Ref<MeshRenderer> green = AddSquare(Green);
    green->Object().SetLayer(1);

    for (const bool kept : {false, true}) {
        if (kept) red->OwnMaterial().Queue = green->OwnMaterial().Queue = RenderQueue::LastBackdrop;
        // A kept backdrop is taken in the second still frame and shown from the third.
        for (int frame = 0; frame < 3; ++frame)
            PixelAt(0, 0);
        // The screen splits between offsets -1 and 0. Each camera has its origin in the middle of
        // its half, at offsets -16 and 16, so green fills 8 to 24 and offset 0 is still the right
        // camera's background. Red is 40 high and ends at 20, which leaves offset 30 black.
        EXPECT_THAT(PixelAt(-1, 0), Shows(Red));
        EXPECT_THAT(PixelAt(-1, 30), Shows(Black));
        EXPECT_THAT(PixelAt(0, 0), Shows(Blue));
        EXPECT_THAT(PixelAt(16, 0), Shows(Green));
    }
}

TEST_F(Drawing, ALaterCameraCopiesAnEarlierOnesTextureToTheScreenThroughAMaterial) {
    struct PostEffect : Behaviour, CameraListener {
        void OnPostRender() override { Graphics::Copy(Source, nullptr, Effect.get()); }
        std::shared_ptr<RenderTexture> Source;
        std::shared_ptr<Material> Effect;
    };
    Content::Add("shaders/Swap.glsl", R"(#define OWN_FRAGMENT
#include "Copy"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() {
    oColor = texture(_MainTex, vUV);
#ifdef SWAP
    oColor = oColor.grba;
#endif
}
#endif)");
    Content::Add("materials/Swap.xml", R"(<material shader="Swap" depth="off"/>)");
    const Ref<Camera> later = AddCamera();
    later->Sees = {0};
    // The lower depth draws first, so the texture is filled before the other camera copies it.
    mCamera->Depth = -1;
    mCamera->Target = std::make_shared<RenderTexture>(32, 32, RenderTexture::Options{.Depth = true});
    const Ref<PostEffect> effect = later->Object().Add<PostEffect>();
    effect->Source = mCamera->Target;
    effect->Effect = Material::Load("Swap");
    AddSquare(Red, {16, 16, 0});

    EXPECT_THAT(PixelAt(16, 16), Shows(Red));
    // The keyword compiles in the swizzle, which swaps red and green: (1, 0, 0) comes out as (0,
    // 1, 0).
    effect->Effect->SetKeyword("SWAP", true);
    EXPECT_THAT(PixelAt(16, 16), Shows(Green));
    // A copy turned upside down would put the square here.
    EXPECT_THAT(PixelAt(16, -16), Shows(Black));
}

TEST_F(Drawing, AStillBackdropIsKeptWithItsDepthUntilAnythingAboutItChanges) {
    const Ref<MeshRenderer> wall = AddSquare(Red);
    // Its own mesh, as the last change clears it and the blue square uses the common quad.
    wall->SharedMesh = std::make_shared<Mesh>(Mesh::Quad()->Data());
    wall->OwnMaterial().Queue = RenderQueue::LastBackdrop;
    AddSquare(Blue, {0, 0, 9}, 60)->OwnMaterial().Queue = RenderQueue::LastBackdrop;
    // Covers 4 to 12 in x and lies just behind the wall. With the backdrop taken from the copy,
    // the wall hides it at 6 only if the depth was kept too.
    AddSquare(Green, {8, 0, 1}, 8);
    const auto settle = [&] {
        PixelAt(0, 0);
        PixelAt(0, 0);
    };
    settle();
    EXPECT_THAT(PixelAt(6, 0), Shows(Red));
    EXPECT_THAT(PixelAt(10, 0), Shows(Green));
    EXPECT_EQ(Graphics::Stats().DrawCalls, 1 + Display::FinishingDraws());

    // The changes build on one another. The wall turns black, then moves up to 8 to 24 and bares
    // the blue, then the camera follows it by 16 and sees it again, and at last its mesh is
    // emptied. Each is made over a settled copy, which would show the old colour if it were still
    // used.
    const std::pair<Action, Color> changes[] = {
        {[&] { wall->OwnMaterial().SetColor(Property::Tint, Black); }, Black},
        {[&] { wall->Object().SetPosition({0, 16, 0}); }, Blue},
        {[&] { mCamera->Object().SetPosition({0, 16, -50}); }, Black},
        {[&] { wall->SharedMesh->Edit().Clear(); }, Blue},
    };
    for (const auto& [change, color] : changes) {
        settle();
        change();
        EXPECT_THAT(PixelAt(0, 0), Shows(color));
    }
}

TEST_F(Drawing, AKeptBackdropIsShownAsSmoothAsOneDrawnAndWhatMovesOverItDiffersOnlyAtItsOutline) {
    const Ref<MeshRenderer> wall = AddSquare(Red, {0, 0, 5}, 40);
    wall->Object().SetLocalEuler({0, 0, 20});
    wall->OwnMaterial().Queue = RenderQueue::LastBackdrop;
    const Ref<MeshRenderer> figure = AddSquare(Green, {4, 2, 0}, 10);
    figure->Object().SetLocalEuler({0, 0, -35});
    const auto frame = [&] {
        mScene.Step(Scene::FixedFrameTime, /*draw=*/true);
        return Display::ReadPixels().Pixels;
    };
    // The figure is smoothed afresh where it stands, and the wall keeps its own edges smoothed. Only beside the
    // figure's outline, as far as smoothing reads, may the kept picture differ from one smoothed whole.
    const auto isFigure = [](Color32 pixel) { return pixel.g > 200 && pixel.r < 50; };
    const auto expectAlike = [&](const std::vector<Color32>& kept, const Image& drawn,
                                 const std::vector<Color32>& whole) {
        const auto nearFigure = [&](int x, int y) {
            for (int dy = -Graphics::SmoothingReach - 1; dy <= Graphics::SmoothingReach + 1; ++dy) {
                for (int dx = -Graphics::SmoothingReach - 1; dx <= Graphics::SmoothingReach + 1; ++dx) {
                    if (isFigure(drawn.At(std::clamp(x + dx, 0, Side - 1), std::clamp(y + dy, 0, Side - 1))))
                        return true;
                }
            }
            return false;
        };
        int differing = 0, smoothedOnFigure = 0;
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                const size_t at = static_cast<size_t>(y) * Side + x;
                const Color32 shown = kept[at], there = drawn.At(x, y);
                // The drawn alpha is replaced by 255, as it holds no opacity here. A difference
                // then means that smoothing changed a pixel of the figure.
                if (isFigure(there) && Color32{there.r, there.g, there.b, 255} != shown) ++smoothedOnFigure;
                if (shown == whole[at]) continue;
                ++differing;
                EXPECT_TRUE(nearFigure(x, y)) << "pixel " << x << ", " << y;
            }
        }
        EXPECT_GT(smoothedOnFigure, 10);
        EXPECT_LT(differing, 60);
    };

    // Nothing is kept in the first frame, the picture is taken in the second and shown from the third.
    const std::vector<Color32> first = frame();
    frame();
    const std::vector<Color32> third = frame();
    expectAlike(third, Display::Target()->ReadPixels(), first);

    // The wall stays still, so its copy stays in use; traces of the figure at its old place would
    // show as differences away from the new outline.
    figure->Object().SetPosition({-2, -2, 0});
    const std::vector<Color32> kept = frame();
    // Read before the next frame, which draws over the target.
    const Image drawn = Display::Target()->ReadPixels();
    // Out of the backdrop queues, the same wall is drawn afresh and the whole picture smoothed.
    wall->OwnMaterial().Queue = RenderQueue::Opaque;
    expectAlike(kept, drawn, frame());
}

TEST_F(Drawing, ACameraGivesBackItsBackdropCopyWhenItHasNoBackdropToShow) {
    const int before = Graphics::Stats().LiveGlObjects;
    const Ref<MeshRenderer> wall = AddSquare(Red);
    wall->OwnMaterial().Queue = RenderQueue::LastBackdrop;
    // The copy is taken in the second still frame and shown from the third.
    const auto settle = [&] {
        for (int frame = 0; frame < 3; ++frame)
            PixelAt(0, 0);
    };
    settle();
    const int kept = Graphics::Stats().LiveGlObjects;

    // Two ways for a camera to have no backdrop to show: its one wall is gone, or it does not draw
    // itself. After each return the count must match exactly, so no round leaves an extra copy
    // behind.
    const std::pair<Action, Action> leaves[] = {
        {[&] { wall->Object().SetActive(false); }, [&] { wall->Object().SetActive(true); }},
        {[&] { mCamera->SetEnabled(false); }, [&] { mCamera->SetEnabled(true); }},
    };
    for (const auto& [leave, comeBack] : leaves) {
        leave();
        settle();
        EXPECT_LT(Graphics::Stats().LiveGlObjects, kept);
        comeBack();
        settle();
        EXPECT_THAT(PixelAt(0, 0), Shows(Red));
        EXPECT_EQ(Graphics::Stats().LiveGlObjects, kept);
    }
    EXPECT_GT(kept, before);
}

TEST_F(Drawing, AReleasedRenderTextureGivesBackItsObjectsAndStartsClearAgain) {
    const int before = Graphics::Stats().LiveGlObjects;
    const auto target = std::make_shared<RenderTexture>(8, 8, RenderTexture::Options{.Depth = true});
    for (int round = 0; round < 2; ++round) {
        Graphics::SetTarget(target);
        Graphics::Clear(Red);
        EXPECT_GT(Graphics::Stats().LiveGlObjects, before);
        EXPECT_EQ(target->ReadPixels().At(4, 4), Color32::From(Red));
        target->Release();
        EXPECT_EQ(Graphics::Stats().LiveGlObjects, before);
        EXPECT_EQ(target->ReadPixels().At(4, 4), Color32());
        target->Release();
    }
}

TEST_F(Drawing, ACommandBufferDrawsItsLivingRenderersIntoTheViewportInForce) {
    const Ref<MeshRenderer> doomed = AddSquare(Red, {}, 2);
    CommandBuffer commands;
    commands.DrawRenderer(*AddSquare(Red, {}, 2), Paint(Green), 0);
    // Recorded last and in the same place, so it would cover the green if its destroyed renderer
    // were still drawn.
    commands.DrawRenderer(*doomed, Paint(Blue), 0);
    doomed->Object().Destroy();
    mScene.Step();

    const auto target = std::make_shared<RenderTexture>(8, 8);
    Graphics::SetTarget(target);
    Graphics::SetViewport({4, 0, 4, 8});
    // With identity matrices the square of side 2 fills the viewport from -1 to 1, here the right
    // half of the target. Pixel 2 lies left of it.
    Graphics::SetView(Mat4(1), Mat4(1), {});
    commands.Execute();
    EXPECT_THAT(target->ReadPixels().At(5, 4), Shows(Green));
    EXPECT_THAT(target->ReadPixels().At(2, 4), Shows(Black));

    // An outline comes from the coarse copy, which a mesh that has gone to the card alone reads back from there.
    const Ref<MeshRenderer> drawn = AddSquare(Red, {}, 2);
    drawn->SharedMesh = std::make_shared<Mesh>(Mesh::Quad()->Data(), Mesh::Keeping::CardOnly);
    CommandBuffer later;
    later.DrawRenderer(*drawn, Paint(Red), 0);
    later.Execute();
    later.Clear();
    later.DrawOutline(*drawn, Paint(Blue));
    later.Execute();
    EXPECT_THAT(target->ReadPixels().At(5, 4), Shows(Blue));
}

TEST_F(Drawing, LightsByTheLatestLightingOfItsLayersAndFogsByDistance) {
    AddSquare(Red)->Materials = {Material::Load("Lit")};
    EXPECT_THAT(PixelAt(0, 0), Shows(Color{0.90f, 0.92f, 1}));

    const Ref<SceneLighting> lighting = SceneObject::Create("Night")->Add<SceneLighting>();
    // With all light black, only fog gives colour. The square is 50 units away, halfway from 25 to
    // 75, so about half the fog colour shows.
    lighting->KeyColor = lighting->SkyColor = lighting->GroundColor = {};
    lighting->FogColor = Blue;
    lighting->FogStart = 25;
    lighting->FogEnd = 75;
    mCamera->Orthographic = false;
    EXPECT_THAT(PixelAt(0, 0), Shows(Blue * 0.52f));
    mCamera->Orthographic = true;
    EXPECT_THAT(PixelAt(0, 0), Shows(Blue * 0.52f)) << "an orthographic camera fogs by depth";

    lighting->Object().SetLayer(1);
    mCamera->Sees = LayerMask::Of(0);
    EXPECT_THAT(PixelAt(0, 0), Shows(Color{0.90f, 0.92f, 1}));
}

TEST_F(Drawing, AFaultyShaderNamesItsFileAndLine) {
    // The fault is on the file's third line, after an include whose own lines must not be counted.
    Content::Add("shaders/Broken.glsl", "#include \"Common\"\n\nvoid main() { nonsense; }\n");
    AddSquare(Red)->Materials = {std::make_shared<Material>(Shader::Load("Broken"))};
    AddSquare(Green, {0, 0, 1});
    EXPECT_THAT(PixelAt(0, 0), Shows(Green));
    EXPECT_THAT(Log::TakeErrors(), testing::ElementsAre(testing::HasSubstr("shaders/Broken.glsl:3:")));
}

TEST_F(Drawing, ConversionsAgreeWithThePictureAndWithEachOther) {
    const Vec3 point(3, -2, 4);
    AddSquare(Red, point, 3);
    mCamera->Object().SetPosition({-4, 9, -14});
    mCamera->Object().LookAt({});
    mCamera->Viewport = {0.25f, 0, 0.75f, 1};
    for (const bool orthographic : {false, true}) {
        mCamera->Orthographic = orthographic;
        // The z of a screen point tells the depth, without which ScreenToWorld could not find the
        // way back along the ray.
        const Vec3 screen = mCamera->WorldToScreen(point);
        EXPECT_THAT(PixelAt(int(screen.x) - Side / 2, int(screen.y) - Side / 2), Shows(Red));
        EXPECT_THAT(mCamera->ScreenToWorld(screen), IsNear(point));
        const Ray ray = mCamera->ScreenToRay(screen);
        EXPECT_THAT(ray.At(glm::distance(ray.origin, point)), IsNear(point));
    }
    EXPECT_LT(mCamera->WorldToViewport({0, 20, -40}).z, 0);
}

} // namespace
} // namespace Flint

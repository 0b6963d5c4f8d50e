#include "combat/bullet_time/VorBulletTimePP.h"
#include "engine/core/Content.h"
#include "engine/host/Screen.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

#include <array>

using namespace Flint;

namespace Vorlane {
namespace {

/// The slow-motion effect, with a material of the test's choosing, over a stage camera: on a camera of its own that
/// comes after the stage's.
class SlowMotion : public testing::Test {
protected:
    SlowMotion(int width, int height) {
        Screen::Set(width, height);
        mStage = SceneObject::Create("MainCamera")->Add<Camera>();
    }

    /// The effect's last picture stays the screen until a frame begins, which may be in a test that draws at another
    /// size.
    ~SlowMotion() override {
        Display::ContinueOn(nullptr);
        Screen::Set(1280, 720);
    }

    void Build(std::string_view material) {
        const Ref<SceneObject> host = SceneObject::Create("PostProcess");
        const Ref<Camera> turn = host->Add<Camera>();
        turn->Depth = 50;
        turn->Sees = {0};
        turn->Clear = CameraClear::Covered;
        mEffect = host->Add<VorBulletTimePP>();
        mEffect->Effect = Material::Load(material);
        mEffect->Init({mStage});
    }

    Scene mScene;
    Ref<Camera> mStage;
    Ref<VorBulletTimePP> mEffect;
};

/// The slow-motion picture over a black stage, with an effect that shows how many of its own pictures it has been fed
/// back: each one brightens the last by a tenth.
class SlowMotionPicture : public SlowMotion {
protected:
    static constexpr int Side = 64;
    static constexpr float Gain = 0.1f;

    SlowMotionPicture() : SlowMotion(Side, Side) {
        Content::Add("shaders/Feedback.glsl", R"(#define OWN_FRAGMENT
#include "Copy"
#ifdef FRAGMENT
uniform sampler2D PrevTexture;
void main() { oColor = vec4(texture(PrevTexture, vUV).rgb + 0.1, 1.0); }
#endif)");
        Content::Add("materials/Feedback.xml", R"(<material shader="Feedback" depth="off"/>)");
        Build("Feedback");
    }

    /// How many pictures deep the feedback of the frame now drawn goes.
    float Depth() {
        mScene.Step(Scene::FixedFrameTime, /*draw=*/true);
        constexpr int Middle = Side / 2;
        const uint8_t red = Display::ReadPixels().At(Middle, Middle).r;
        return red / 255.f / Gain;
    }
};

TEST_F(SlowMotionPicture, FeedsEachPictureIntoTheNextAlsoAcrossStepsThatWereNotDrawn) {
    mEffect->Open();
    EXPECT_NEAR(Depth(), 1, 0.1f);
    EXPECT_NEAR(Depth(), 2, 0.1f);
    // A window that falls behind the clock steps several times for each picture it shows.
    mScene.Step(Scene::FixedFrameTime, /*draw=*/false);
    mScene.Step(Scene::FixedFrameTime, /*draw=*/false);
    EXPECT_NEAR(Depth(), 3, 0.1f);
}

TEST_F(SlowMotionPicture, StartsAfreshWithoutTheLastSlowMotionsPicture) {
    mEffect->Open();
    Depth();
    Depth();
    mEffect->SetEnable(false);
    mScene.Step();
    mEffect->Open();
    EXPECT_NEAR(Depth(), 1, 0.1f);
}

/// Slow motion's own look over a grey stage, whose pixels the effect's terms can be read from: in the middle only the
/// tint and a faint grain, at the corners the darkening, stronger grain and the last picture fed back.
class SlowMotionLook : public SlowMotion {
protected:
    static constexpr int Width = 128;
    static constexpr int Height = 72;
    static constexpr uint8_t Grey = 128;

    SlowMotionLook() : SlowMotion(Width, Height) {
        mStage->BackgroundColor = Color{Grey / 255.f, Grey / 255.f, Grey / 255.f};
        Build("BulletTime");
    }

    Image Frame() {
        mScene.Step(Scene::FixedFrameTime, /*draw=*/true);
        return Display::ReadPixels();
    }

    static void ExpectNear(Color32 pixel, std::array<int, 3> expected, int tolerance) {
        EXPECT_NEAR(pixel.r, expected[0], tolerance);
        EXPECT_NEAR(pixel.g, expected[1], tolerance);
        EXPECT_NEAR(pixel.b, expected[2], tolerance);
    }
};

TEST_F(SlowMotionLook, LeavesThePictureOutsideTheOpeningRingThenTintsItAllAndFlashesWhite) {
    mEffect->Open();
    ExpectNear(Frame().At(0, 0), {Grey, Grey, Grey}, 0);

    mEffect->WaveRadius = 1;
    const Image open = Frame();
    ExpectNear(open.At(Width / 2, Height / 2), {125, 138, 152}, 3);
    ExpectNear(open.At(0, 0), {110, 114, 118}, 5);

    mEffect->Flash();
    ExpectNear(Frame().At(Width / 2, Height / 2), {255, 255, 255}, 4);
}

TEST_F(SlowMotionLook, ShadesAllWithinTheOpeningWaveAndCopiesThePictureBeyondIt) {
    mEffect->Open();
    mEffect->WaveRadius = 0.5f;
    const Image opening = Frame();
    // The front lies some 43 pixels from the middle; the effect shades only a square around it.
    const glm::ivec2 middle(Width / 2, Height / 2);
    for (const glm::ivec2 within :
         {glm::ivec2(-35, 0), glm::ivec2(35, 0), glm::ivec2(0, -30), glm::ivec2(-25, 25), glm::ivec2(25, -25)}) {
        const glm::ivec2 pixel = middle + within;
        EXPECT_GE(opening.At(pixel.x, pixel.y).b, Grey + 8) << pixel.x << ", " << pixel.y;
    }
    ExpectNear(opening.At(middle.x + 50, middle.y), {Grey, Grey, Grey}, 0);
    ExpectNear(opening.At(middle.x - 50, middle.y), {Grey, Grey, Grey}, 0);
}

} // namespace
} // namespace Vorlane

#include "combat/bullet_time/VorBulletTimePP.h"
#include "engine/core/Content.h"
#include "engine/host/Screen.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

using namespace Flint;

namespace Vorlane {
namespace {

/// The slow-motion picture over a black stage, with an effect that shows how many of its own pictures it has been fed
/// back: each one brightens the last by a tenth.
class SlowMotionPicture : public testing::Test {
protected:
    static constexpr int Side = 64;
    static constexpr float Gain = 0.1f;

    /// The effect's last picture stays the screen until a frame begins, which may be in a test that draws at another
    /// size.
    ~SlowMotionPicture() override {
        Display::ContinueOn(nullptr);
        Screen::Set(1280, 720);
    }

    SlowMotionPicture() {
        Screen::Set(Side, Side);
        Content::Add("shaders/Feedback.glsl", R"(#define OWN_FRAGMENT
#include "Copy"
#ifdef FRAGMENT
uniform sampler2D PrevTexture;
void main() { oColor = vec4(texture(PrevTexture, vUV).rgb + 0.1, 1.0); }
#endif)");
        Content::Add("materials/Feedback.xml", R"(<material shader="Feedback" depth="off"/>)");
        const Ref<Camera> stage = SceneObject::Create("MainCamera")->Add<Camera>();
        const Ref<SceneObject> host = SceneObject::Create("PostProcess");
        const Ref<Camera> turn = host->Add<Camera>();
        turn->Depth = 50;
        turn->Sees = {0};
        turn->Clear = CameraClear::Covered;
        mEffect = host->Add<VorBulletTimePP>();
        mEffect->Effect = Material::Load("Feedback");
        mEffect->Init({stage});
    }

    /// How many pictures deep the feedback of the frame now drawn goes.
    float Depth() {
        mScene.Step(Scene::FixedFrameTime, /*draw=*/true);
        constexpr int Middle = Side / 2;
        const uint8_t red = Display::ReadPixels().At(Middle, Middle).r;
        return red / 255.f / Gain;
    }

    Scene mScene;
    Ref<VorBulletTimePP> mEffect;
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

} // namespace
} // namespace Vorlane

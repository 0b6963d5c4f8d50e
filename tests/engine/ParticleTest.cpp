/*
 * Checks particle effects by stepping a scene and counting or locating the live particles. Each
 * test starts from the same two systems made from one template: a burst of three on the root and
 * an endless world-space trail on its child. Stops, restarts and speeds are set on the root alone,
 * and the trail's counts show whether they reach it.
 */
#include "engine/core/Content.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

#include <gtest/gtest.h>

namespace Flint {
namespace {

class Particles : public testing::Test {
protected:
    Particles() {
        Content::Add("templates/Puff.xml", R"(
            <object>
              <ParticleSystem Materials="Unlit" Tint="#FF0000" Burst="3" Lifetime="1" Speed="2" Size="4"/>
              <object name="Trail"><ParticleSystem Looping="true" Rate="10" Lifetime=".5" WorldSpace="true"/></object>
            </object>)");
        mBurst = Templates::Instantiate("Puff")->Get<ParticleSystem>();
        mTrail = mBurst->Object().Find<ParticleSystem>("Trail");
    }

    Scene mScene;
    Ref<ParticleSystem> mBurst;
    Ref<ParticleSystem> mTrail;
};

TEST_F(Particles, ABurstEndsAndALoopGoesOnUntilItsParentIsStopped) {
    mScene.StepFor(2.05f);
    EXPECT_FALSE(mBurst->IsPlaying());
    // At ten a second and half a second of life, five are alive at a time once the loop has
    // settled.
    EXPECT_EQ(mTrail->Particles().size(), 5u);

    mBurst->Stop();
    mScene.StepFor(0.2f);
    EXPECT_EQ(mTrail->Particles().size(), 3u);
    mScene.StepFor(0.3f);
    EXPECT_FALSE(mTrail->IsPlaying());

    mBurst->Restart();
    mScene.Step();
    EXPECT_EQ(mBurst->Particles().size(), 3u);
    EXPECT_EQ(mTrail->Particles().size(), 1u);
}

TEST_F(Particles, PlaybackSpeedStretchesAndFreezesTheWholeEffect) {
    mBurst->SetPlaybackSpeed(0.25f);
    mScene.StepFor(1);
    mBurst->SetPlaybackSpeed(0);
    mScene.StepFor(5);
    ASSERT_EQ(mBurst->Particles().size(), 3u);
    // A second at a quarter speed is 0.25 s of effect time: speed 2 gives 0.5 units, and the trail
    // has thrown at 0, 0.1 and 0.2.
    EXPECT_NEAR(mBurst->Particles()[0].PositionNow(*mBurst).z, 0.5f, 1e-3f);
    EXPECT_EQ(mTrail->Particles().size(), 3u);
}

TEST_F(Particles, AreThrownWhereTheEffectIsPutAndOnlyThoseOfTheWorldStayBehind) {
    mBurst->Object().SetPosition({-5, 0, 20});
    mScene.Step();
    mBurst->Object().SetPosition({5, 0, 20});
    const Ref<Camera> camera = SceneObject::Create("Camera")->Add<Camera>();
    mScene.Step(Scene::FixedFrameTime, /*draw=*/true);

    EXPECT_EQ(mTrail->Particles().at(0).PositionNow(*mTrail), Vec3(-5, 0, 20));
    const glm::ivec2 pixel = camera->WorldToScreen({5, 0, 20});
    EXPECT_EQ(Display::ReadPixels().At(pixel.x, pixel.y), (Color32{255, 0, 0, 255}));
}

} // namespace
} // namespace Flint

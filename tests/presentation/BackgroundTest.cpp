#include "engine/core/Content.h"
#include "engine/host/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "presentation/background/VorBackground.h"
#include "presentation/background/VorBgBase.h"
#include "presentation/background/VorLightProjection.h"
#include "stage/VorSceneData.h"

#include <gmock/gmock.h>

namespace Vorlane {
namespace {

using namespace Flint;
using testing::ElementsAre;

class Backgrounds : public testing::Test {
protected:
    // The screen size is global, so it is put back for the tests that follow.
    ~Backgrounds() override { Screen::Set(1280, 720); }

    // The templates have to be in Content before they are instantiated. mScene exists by now, as
    // members are built before this body runs, and the new objects go into it.
    Backgrounds() {
        Screen::Set(320, 180);
        Content::Add("templates/View.xml",
                     R"(<object at="0 7 -13.6" rot="24.9 0 0"><Camera IsMain="true" FieldOfView="20"/></object>)");
        // Weather carries VorBgNoHide and Prop does not, which is the difference the bullet
        // cylinder is tested on.
        Content::Add("templates/Background/Bare.xml", R"(
            <use template="Background/Base">
              <VorBgRainnyStreet/>
              <SceneLighting Backdrop="#FFFFFF"/>
              <object name="Prop"/>
              <use template="Effect/Rain" name="Weather" at="0 500 0"><VorBgNoHide/></use>
            </use>)");
        Content::Add("models/Post.xml", R"(<model><block size=".4 2 .4" paint="#FF0000"/></model>)");
        Content::Add("templates/Post.xml", R"(
            <object>
              <KSphereBounds PivotBone="."><Spheres Bone="." Offset="0 1 0" Radius="1.1"/></KSphereBounds>
              <Model Source="Post"/>
              <edit path="Body"><VorPartsProjection/></edit>
            </object>)");
        Templates::Instantiate("View");
        mBackground = SceneObject::Create("Stage")->Add<VorBackground>();
        mBackground->Init({}, "Bare");
    }

    SceneObject& Loaded() const { return mBackground->Instance()->Object(); }

    // Each call moves the scene on by one frame and draws it, so changes made just before are in
    // the picture. The ground is white when lit; a red value below 200 counts as shaded. The point
    // must be within the camera's view.
    bool InShadow(Vec3 point) {
        mScene.Step(Scene::FixedFrameTime, /*draw=*/true);
        const glm::ivec2 pixel = Camera::Main()->WorldToScreen(point);
        return Display::ReadPixels().At(pixel.x, pixel.y).r < 200;
    }

    Scene mScene;
    Ref<VorBackground> mBackground;
};

TEST_F(Backgrounds, FallBackToThePlainIdAndThenToTheSnow) {
    mBackground->Load(1);
    // Kept to see the old background go: the reference turns false once the object is destroyed,
    // which takes a step after the next Load.
    const Ref<VorBgBase> first = mBackground->Instance();
    EXPECT_EQ(Loaded().Name(), "Bare");

    mBackground->Load("nowhere");
    EXPECT_EQ(Loaded().Name(), "BG_Snow_0");
    mScene.Step();
    EXPECT_FALSE(first);
    // The game's own backgrounds come with a Dummies branch; its markers are read out and the
    // branch does not stay in the scene.
    EXPECT_FALSE(Loaded().TryFind("Dummies"));

    mBackground->Init({}, "Nowhere");
    mBackground->Load(2);
    EXPECT_EQ(Loaded().Name(), "BG_Snow_2");
    // Neither this background nor a snow with this number exists, so there is no instance, and the
    // calls below must cope with that.
    mBackground->Load(9);
    EXPECT_FALSE(mBackground->Instance());
    mBackground->SetPlayer(nullptr);
    mBackground->OnBulletTime(BulletStep::Replay);
}

TEST_F(Backgrounds, MarkersAreNumberedDenselyAndMoveTheCamera) {
    Content::Add("templates/Background/Marked.xml", R"(
        <object>
          <VorBgBase/>
          <object name="Dummies" at="0 0 10">
            <object name="Spawn_7" at="7 0 0" scale="2"/>
            <object name="Spawn_3" at="3 0 0"/>
            <object name="Camera" at="1 2 3"><Camera Enabled="false" FarClip="44"/></object>
          </object>
        </object>)");
    // The spawns are listed as 7 and then 3, but come back sorted by number with the gaps closed:
    // index 0 is Spawn_3, index 1 is Spawn_7. Their places include the parent's z of 10. With no
    // outside markers, the spawn points stand in for them.
    const auto markers = BackgroundMarkers::Read(*Templates::Load("Background/Marked")->Find("Dummies"));
    EXPECT_THAT(markers.SpawnPoints, ElementsAre(Vec3(3, 0, 10), Vec3(7, 0, 10)));
    EXPECT_THAT(markers.SpawnScales, ElementsAre(Vec3(1), Vec3(2)));
    EXPECT_EQ(markers.OutsidePoints, markers.SpawnPoints);
    EXPECT_FALSE(markers.PlayerPos);

    mBackground->Load("Marked");
    // The marker's 1 2 3 plus the parent's 0 0 10. The marker's own camera is disabled; its place
    // and far clip pass to the main one.
    EXPECT_EQ(Camera::Main()->Object().Position(), Vec3(1, 2, 13));
    EXPECT_EQ(Camera::Main()->FarClip, 44);
    EXPECT_EQ(VorSceneData::GetOutsidePoint(1), Vec3(7, 0, 10));
}

TEST_F(Backgrounds, MarkersWithoutSpawnOrOutsidePointsEmptyTheOutsideTable) {
    Content::Add("templates/Background/CameraOnly.xml", R"(
        <object>
          <VorBgBase/>
          <object name="Dummies"><object name="Camera" at="1 2 3"><Camera Enabled="false"/></object></object>
        </object>)");
    mBackground->Load("CameraOnly");
    // An index beyond the empty table gives the zero vector.
    EXPECT_EQ(VorSceneData::GetOutsidePoint(0), Vec3());
    // The table is static and would otherwise be carried into later tests.
    VorSceneData::Reset();
}

TEST_F(Backgrounds, AShadowLiesWhereTheLightCastsItForAsLongAsItsSlotShowsIt) {
    mBackground->Load(0);
    const Ref<SceneObject> post = Templates::Instantiate("Post");
    const Ref<Behaviour> npc = post->Get<Behaviour>();
    // A spot on the ground to the right of the post and beyond it, where the light throws its
    // shadow; the mirrored spot must stay lit.
    const Vec3 shadow(0.8f, 0, -0.67f);
    // Slot 6 has no shadow to give, whereas slot 5 below has one for the same figure.
    mBackground->OnNpcSpawn(6, npc);
    EXPECT_FALSE(InShadow(shadow));

    mBackground->OnNpcSpawn(5, npc);
    EXPECT_TRUE(InShadow(shadow));
    EXPECT_FALSE(InShadow({0.8f, 0, 0.1f}));
    EXPECT_FALSE(InShadow(-shadow));
    // The shadow follows without a new call: moved by -2 in x, it now lies at -1.2 0 -0.67.
    post->SetPosition({-2, 0, 0});
    EXPECT_FALSE(InShadow(shadow));
    EXPECT_TRUE(InShadow(shadow + post->Position()));

    // A replay takes the shadow away and the end of bullet time brings it back, with no second
    // spawn.
    mBackground->OnBulletTime(BulletStep::Replay);
    EXPECT_FALSE(InShadow(shadow + post->Position()));
    mBackground->OnBulletTime(BulletStep::None);
    EXPECT_TRUE(InShadow(shadow + post->Position()));

    post->Destroy();
    mScene.Step();
    // The offset is written out because the post can no longer be asked for its position.
    EXPECT_FALSE(InShadow(shadow + Vec3(-2, 0, 0)));
}

TEST_F(Backgrounds, TheCylinderHidesThePropsAndBulletTimeSlowsOnlyTheRipplingShadows) {
    mBackground->Load(0);
    const Ref<ParticleSystem> rain = Loaded().Find<ParticleSystem>("Weather");
    const auto shadowRate = [&] {
        return mBackground->LightProjection()->Projectors()[3]->QuadMaterialInstance().GetFloat("TimeRate");
    };
    // The shadow's rate differs tenfold between the two steps, while the rain keeps its normal
    // speed.
    mBackground->OnBulletTime(BulletStep::Bullet);
    EXPECT_FLOAT_EQ(shadowRate(), 0.003f);
    EXPECT_EQ(rain->PlaybackSpeed, 1);
    mBackground->OnBulletTime(BulletStep::Replay);
    EXPECT_FLOAT_EQ(shadowRate(), 0.03f);

    mBackground->ShowBulletCylinder(true);
    const Ref<SceneObject> cylinder = Scene::Find("BulletBgCylinder");
    EXPECT_FALSE(Loaded().Find("Prop")->ActiveSelf());
    EXPECT_TRUE(rain->Running());
    mScene.Step();
    mBackground->ShowBulletCylinder(false);
    // Hiding the cylinder destroys it, which shows in the reference after this step.
    mScene.Step();
    EXPECT_FALSE(cylinder);
    EXPECT_TRUE(Loaded().Find("Prop")->ActiveSelf());
}

TEST_F(Backgrounds, EachOfTheGamesOwnHasSixSlotsAndKeepsToItsBudget) {
    constexpr int MostTriangles = 17'000;
    int count = 0;
    for (const std::string& path : Templates::List("Background")) {
        // Leaves out shared parts such as Background/Base and the templates added by these tests.
        if (!path.starts_with("Background/BG_")) continue;
        ++count;
        EXPECT_EQ(BackgroundMarkers::Read(*Templates::Load(path)->Find("Dummies")).SpawnPoints.size(), 6u) << path;
        mBackground->Load(Templates::Instantiate(path));
        mScene.Step(Scene::FixedFrameTime, /*draw=*/true);
        EXPECT_LE(Graphics::Stats().Triangles, MostTriangles) << path;
    }
    // Keeps the loop from passing on an empty or shortened list; the number has to change along
    // with the set of backgrounds.
    EXPECT_EQ(count, 14);
}

TEST_F(Backgrounds, EveryEffectIsSteeredFromItsRootAndShowsSomething) {
    for (const std::string& path : Templates::List("Effect")) {
        const Ref<SceneObject> effect = Templates::Instantiate(path);
        // The particle system must sit on the root itself, not on a child.
        ASSERT_TRUE(effect->Get<ParticleSystem>()) << path;
        mScene.StepFor(0.05f);
        mScene.Step(Scene::FixedFrameTime, /*draw=*/true);
        EXPECT_GT(Graphics::Stats().Triangles, 0) << path;
        // Switched off so that its triangles do not count towards the next effect.
        effect->SetActive(false);
    }
}

} // namespace
} // namespace Vorlane

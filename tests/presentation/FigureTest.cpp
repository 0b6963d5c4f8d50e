/*
 * Checks the moving parts of the figures: scarf, trail, spring bones, fading, gun flashes, part
 * colours, skins and the cast's own clips. Most tests build a tiny figure from a line of markup,
 * step the scene by hand and compare positions with values that follow from the set-up. The
 * fixture fills the globals that these components read and empties them again, so that tests do
 * not affect each other. The Cast tests go through the game's real templates instead and hold each
 * figure to the same limits.
 */
#include "app/model/VorAccount.h"
#include "app/storage/VorLocalData.h"
#include "engine/animation/Animator.h"
#include "engine/core/Content.h"
#include "engine/core/Misses.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "presentation/VorAssets.h"
#include "presentation/figure/VorBoneSim.h"
#include "presentation/figure/VorColorTextureMap.h"
#include "presentation/figure/VorGunMesh.h"
#include "presentation/figure/VorPlayerSkins.h"
#include "presentation/figure/VorTrailEffect.h"
#include "stage/VorObjectPool.h"
#include "stage/player/MuzzleData.h"

#include <gmock/gmock.h>

using namespace Flint;

namespace Vorlane {
namespace {

using testing::ElementsAre;

// One sum is enough: a NaN or an infinity carries through it, and opposite infinities add up to
// NaN.
bool IsFinite(Vec3 v) {
    return std::isfinite(v.x + v.y + v.z);
}

class Figure : public testing::Test {
protected:
    // Account, game data and local data start out empty; a test adds just the rows it needs.
    // LitFading is the material that fading figures are given.
    Figure() {
        Vor::Assets = SceneObject::Create("Assets")->Add<VorAssets>();
        Vor::Assets->TransparentMeshMat = Material::Load("LitFading");
        Vor::GameData = std::make_shared<VorGameData>();
        Vor::Account = std::make_shared<VorAccount>();
        Vor::LocalData = std::make_shared<VorLocalData>();
    }
    // Runs before mScene is destroyed, since members go after this body. RemoveAdded takes the
    // Test template out of Content again.
    ~Figure() override {
        Vor::ObjectPool.reset();
        Vor::GameData.reset();
        Vor::Account.reset();
        Vor::LocalData.reset();
        Content::RemoveAdded();
    }

    // The body lands directly inside the root object, so its components sit on the root, where the
    // tests look them up.
    static Ref<SceneObject> Make(const std::string& body) {
        Content::Add("templates/Test.xml", "<object>" + body + "</object>");
        return Templates::Instantiate("Test");
    }

    Scene mScene;
};

using Scarf = Figure;
using Trail = Figure;
using SpringBones = Figure;
using MeshHelper = Figure;
using PartColours = Figure;
using Skins = Figure;
using Cast = Figure;

TEST_F(Scarf, HangsOverTheBodyToTheGroundAndNeverStretches) {
    const auto scarf = Make(R"(<object name='Neck' at='0 .6 0'/><MeshRenderer/>
        <KSphereBounds><Spheres Bone='.' Offset='-.05 .3 0' Radius='.2'/></KSphereBounds>
        <VorMuffler BaseBone='Neck'/>)")
                           ->Get<VorMuffler>();
    mScene.StepFor(2);
    const std::vector<Vec3> points = scarf->GetPositions();
    // The first point is pinned to the neck bone exactly, while the rest are simulated.
    EXPECT_EQ(points.front(), Vec3(0, 0.6f, 0));
    EXPECT_NEAR(points.back().y, 0, 1e-3);
    for (const Vec3& point : points) {
        EXPECT_GE(point.y, 0);
        // The sphere's radius is 0.2; one millimetre is left for rounding.
        EXPECT_GE(glm::distance(point, Vec3(-0.05f, 0.3f, 0)), 0.199f);
    }

    // A leap of 5 units within one frame must take the whole scarf along, stretched by 5% at most.
    scarf->Object().SetPosition({5, 0, 0});
    mScene.Step();
    EXPECT_LE(glm::distance(scarf->GetPositions().back(), Vec3(5, 0.6f, 0)), scarf->Length * 1.05f);
}

TEST_F(Scarf, StepsInWholeStepsAndSlowMotionWeakensOnlyItsFall) {
    // Builds a new scarf for each call and feeds it the frame times directly, without stepping the
    // scene, so the results differ by those times and the rate alone.
    const auto tipAfter = [&](std::initializer_list<float> frames, float timeRate = 1) {
        const auto scarf =
            Make("<object name='Neck' at='0 5 0'/><MeshRenderer/><VorMuffler BaseBone='Neck'/>")->Get<VorMuffler>();
        scarf->SetTimeRate(timeRate);
        for (const float frame : frames)
            scarf->Simulate(frame);
        return scarf->GetPositions().back();
    };
    const Vec3 settled = tipAfter({});
    EXPECT_EQ(tipAfter({0.016f}), tipAfter({0.039f})) << "the rest of a frame is dropped";
    // One frame of 0.05 s moves the scarf as far as two of 0.02 s do: what is left over from a
    // frame is not saved for the next one.
    EXPECT_EQ(tipAfter({0.05f}), tipAfter({0.02f, 0.02f}));
    EXPECT_NE(tipAfter({0.05f}), tipAfter({0.039f}));

    // At rate 0 the tip still leaves its starting place, but ends higher than after the same 0.2 s
    // at full rate.
    const Vec3 frozen = tipAfter({0.2f}, 0);
    EXPECT_NE(frozen, settled) << "it swings on";
    EXPECT_GT(frozen.y, tipAfter({0.2f}).y) << "but does not fall as fast";
}

TEST_F(Scarf, HangsAlikeAtAnySizeAndAlongItsHerosOwnDown) {
    // Hangs a scarf under a scaled and tilted stand and returns its points in the stand's own
    // space, where a scarf at 250 times the size can be compared point by point with one at normal
    // size.
    const auto hangOf = [&](float scale, Vec3 lean) {
        const Ref<SceneObject> stand = SceneObject::Create("Stand");
        stand->SetLocalScale(Vec3(scale));
        stand->SetLocalEuler(lean);
        const auto scarf = Make(R"(<object name='Neck' at='0 1.4 -.1' rot='-70 -40 0'/><MeshRenderer/>
            <KSphereBounds><Spheres Bone='.' Offset='0 1 0' Radius='.2'/></KSphereBounds>
            <VorMuffler BaseBone='Neck' Gravity='.3' Damping='.75'/>)")
                               ->Get<VorMuffler>();
        scarf->Object().SetParent(stand);
        scarf->SetEnable(true);
        mScene.StepFor(1.5f);
        std::vector<Vec3> points = scarf->GetPositions();
        for (Vec3& point : points)
            point = stand->InverseTransformPoint(point);
        stand->Destroy();
        return points;
    };
    const std::vector<Vec3> stage = hangOf(1, {});
    // Without this, scarves that never fell from their neck at 1.4 would agree with each other and
    // prove nothing.
    ASSERT_LT(stage.back().y, 0.5f) << "it falls";
    // A lean of 13 degrees would put the tip 30 cm aside if it fell plumb; only the knot's level start is plumb.
    for (const auto& [lean, near] : {std::pair(Vec3(), 0.001f), std::pair(Vec3(-13, 0, 0), 0.1f)}) {
        const std::vector<Vec3> screen = hangOf(250, lean);
        for (size_t k = 0; k < stage.size(); ++k)
            EXPECT_NEAR(glm::distance(screen[k], stage[k]), 0, near) << k << " leaning " << lean.x;
    }
}

TEST_F(Scarf, StaysANumberWithAnUprightBoneOrNoLength) {
    // Three awkward cases at once: the bone points straight along the vertical, the sphere is
    // centred on the knot so that there is no direction to push it out, and the length drops to
    // zero.
    const auto figure = Make(R"(<object name='Neck' at='0 1 0' rot='-90 0 0'/><MeshRenderer/>
        <KSphereBounds><Spheres Bone='Neck' Radius='.1'/></KSphereBounds><VorMuffler BaseBone='Neck' Gravity='0'/>)");
    // Returning to length 1 shows that the zero did no lasting harm: a NaN kept in the simulation
    // would spread to the later frames.
    for (const float length : {1.f, 0.f, 1.f}) {
        figure->Get<VorMuffler>()->Length = length;
        mScene.StepFor(0.2f);
        EXPECT_TRUE(std::ranges::all_of(figure->Get<MeshRenderer>()->SharedMesh->Data().Positions, IsFinite)) << length;
    }
}

TEST_F(Scarf, TakesItsKnotWithIt) {
    const auto hero = Templates::Instantiate("Player/PC_Male");
    const auto scarf = hero->GetInChildren<VorMuffler>();
    // Off comes before on, so that both changes are seen on the same hero, with the knot object
    // following the scarf each time.
    for (const bool worn : {false, true}) {
        scarf->SetEnable(worn);
        EXPECT_EQ(scarf->Running(), worn);
        EXPECT_EQ(hero->Search("ScarfKnot")->ActiveSelf(), worn);
    }
}

// Both sources are the root itself, offset by 0.5 and 1 along z, so the trail is a band half a
// unit wide.
constexpr auto Blade =
    "<MeshRenderer Materials='Trail'/><VorTrailEffect Sources='., .' SourceOffsets='0 0 .5, 0 0 1'/>";

TEST_F(Trail, FollowsMotionAndDiesAway) {
    const auto blade = Make(Blade);
    const auto renderer = blade->Get<MeshRenderer>();
    mScene.Step();
    // A blade at rest has no mesh at all rather than an empty one.
    EXPECT_FALSE(renderer->SharedMesh);

    blade->SetPosition({1, 0, 0});
    mScene.Step();
    ASSERT_TRUE(renderer->SharedMesh);
    // Vertex 1 is the outer edge at the blade's new place; the last vertex lies near the old one
    // at x = 0.
    EXPECT_EQ(renderer->SharedMesh->Data().Positions[1], Vec3(1, 0, 1));
    EXPECT_LT(renderer->SharedMesh->Data().Positions.back().x, 0.25f);
    mScene.StepFor(0.5f);
    EXPECT_FALSE(renderer->SharedMesh);
}

TEST_F(Trail, SweepsThroughATurnInStepsOfTenDegrees) {
    const struct {
        float from, to;
        size_t snapshots;
    } cases[] = {{0, 35, 5}, {350, 15, 4}, {0, 9, 2}, {0, 359, 2}};
    // From 0 to 35 the snapshots are 0, 10, 20, 30 and 35, which makes 5. From 350 to 15 they are
    // 350, 0, 10 and 15, across the full circle. From 0 to 359 is one degree backwards, so just
    // the two ends.
    for (const auto& [from, to, snapshots] : cases) {
        const auto trail = Make(Blade)->Get<VorTrailEffect>();
        // At rate 0 the snapshots do not age, so the step below takes none of them away.
        trail->SetTimeRate(0);
        // The turn to the starting angle is made while the trail is off, which keeps it out of the
        // sweep.
        trail->SetEnabled(false);
        trail->Object().SetLocalEuler({0, from, 0});
        trail->SetEnabled(true);
        trail->Object().SetLocalEuler({0, to, 0});
        trail->Interpolate(from, to);
        mScene.Step();
        EXPECT_EQ(trail->Controls().size(), snapshots) << from << " to " << to;
        // The outer edge is at radius 1, so its path equals the angle in radians. The widest case
        // is 35 degrees; going the long way round would take at least 325.
        EXPECT_LT(trail->TotalDist(), glm::radians(36.f)) << "it went the wrong way round";
    }
}

TEST_F(Trail, LongerThanItsHistoryEndsOnTheOldestSnapshot) {
    const auto blade = Make(Blade);
    blade->Get<VorTrailEffect>()->SetTimeRate(-1);
    blade->SetPosition({0.1f, 0, 0});
    mScene.StepFor(0.5f);
    // The tail ends where the outer edge started, at x = 0, although the blade has stood at 0.1
    // since then.
    EXPECT_EQ(blade->Get<MeshRenderer>()->SharedMesh->Data().Positions.back(), Vec3(0, 0, 1));
}

TEST_F(SpringBones, LagWithinTheirLimitThenSettle) {
    const auto figure = Make("<object name='Hair'/><VorBoneSim BaseBone='Hair' LastNubOffset='0 -.2 0' Damping='1'/>");
    // The angle in degrees by which the hair bone leans away from the vertical.
    const auto swing = [&] { return AngleBetween(figure->Find("Hair")->Up(), Axis::Up); };
    figure->SetPosition({0.8f, 0, 0});
    mScene.Step();
    // A move of 0.8 in one frame is enough to drive the bone to its limit, and the tip trails
    // behind the figure.
    EXPECT_NEAR(swing(), VorBoneSim::AngleLimit, 0.1);
    EXPECT_LT(figure->Find("Hair/Nub")->Position().x, 0.8f);
    mScene.StepFor(3);
    EXPECT_LT(swing(), 0.5f);

    // This move is 8.2 in one frame. It counts as a jump, so the bone keeps its rest pose instead
    // of swinging to the limit.
    figure->SetPosition({9, 0, 0});
    mScene.Step();
    EXPECT_LT(swing(), 0.5f) << "a jump is not a motion";
}

TEST_F(MeshHelper, FadesOneFigureAndLeavesItsTwinAndItsScarfAlone) {
    const auto hero = Templates::Instantiate("Player/PC_Male"), twin = Templates::Instantiate("Player/PC_Male");
    const auto look = [](const Ref<SceneObject>& figure, const char* part) {
        return figure->Search(part)->Get<Renderer>()->SharedMaterial();
    };
    VorMeshHelper meshes(hero);
    const auto original = look(hero, "Body");
    meshes.SetColor(Color::Black());
    meshes.UseTransparentMaterials();
    // The second call is deliberate: it must not take the faded material for the original, or the
    // way back checked below would be lost.
    meshes.UseTransparentMaterials();
    meshes.SetAlpha(0.25f);

    EXPECT_EQ(look(hero, "Body")->Blend, BlendMode::Alpha);
    EXPECT_EQ(look(hero, "Body")->GetFloat(Property::Alpha), 0.25f);
    EXPECT_EQ(look(hero, "Body")->GetTexture(Property::MainTexture), original->GetTexture(Property::MainTexture));
    // The twin uses the same shared materials, so a tint written into those instead of into copies
    // would show up here.
    EXPECT_EQ(look(twin, "Body")->GetColor(Property::Tint), Color::White());
    // The scarf is left out of the exchange and still shares its material with the twin.
    EXPECT_EQ(look(hero, "Scarf"), look(twin, "Scarf"));

    meshes.UseOriginalMaterials();
    EXPECT_EQ(look(hero, "Body"), original);
    EXPECT_FALSE(original->HasProperty(Property::Alpha));
}

TEST_F(MeshHelper, FadesAGlowWithItsFigureAndBringsItBack) {
    const auto enemy = Templates::Instantiate("Enemy/Enemy_Balance");
    Renderer& glow = *enemy->Search("Glow")->Get<Renderer>();
    VorMeshHelper meshes(enemy);
    meshes.UseTransparentMaterials();
    // Gives the glow a material of its own after the exchange; the alpha set next has to reach
    // that one and not the one it was made from.
    glow.OwnMaterial(); // as each drawn frame does
    meshes.SetAlpha(0.25f);
    EXPECT_EQ(glow.SharedMaterial()->Blend, BlendMode::Additive);
    EXPECT_EQ(glow.SharedMaterial()->GetFloat(Property::Alpha), 0.25f);
    meshes.UseOriginalMaterials();
    EXPECT_EQ(glow.SharedMaterial()->GetFloat(Property::Alpha), 1);
}

class GunMesh : public Figure {
protected:
    // The pool has to exist before a gun can flash, and the base class empties it again. Taking
    // the misses drops those recorded during this set-up.
    GunMesh() {
        SceneObject::Create("Widgetry");
        Vor::ObjectPool = std::make_shared<VorObjectPool>();
        mGun = VorGunMesh::Create("Weapon_Default_1", nullptr);
        Misses::Take();
    }

    /// The flashes and shells that are out.
    std::vector<Ref<SceneObject>> Loose() const {
        std::vector<Ref<SceneObject>> loose = mScene.Root().Hierarchy();
        // Goes through the whole scene and keeps the objects that the pool counts as handed out,
        // so something never given back stays visible here.
        std::erase_if(loose, [](const auto& object) { return !Vor::ObjectPool->IsAcquired(object); });
        return loose;
    }

    Ref<VorGunMesh> mGun;
};

TEST_F(GunMesh, FlashesAlongItsBarrelWhenItsOwnTimeHasPassed) {
    // At half rate a delay of 0.1 s lasts 0.2 s of scene time: after 0.15 s the gun has lived
    // 0.075 s and nothing is out, after 0.25 s it has lived 0.125 s and has fired.
    mGun->SetTimeRate(0.5f);
    mGun->EnqueMuzzleEffect(0.1f, false);
    mScene.StepFor(0.15f);
    EXPECT_TRUE(Loose().empty());
    mScene.StepFor(0.1f);
    ASSERT_EQ(Loose().size(), 2u);
    EXPECT_EQ(Loose()[0]->Position(), mGun->MuzzleOffset);
    EXPECT_NEAR(Loose()[0]->ChildAt(0)->Forward().x, 1, 1e-4);
    mScene.StepFor(1);
    EXPECT_TRUE(Loose().empty());
}

TEST_F(GunMesh, LosesNothingFromThePoolWhenAFlashIsHiddenOrTheGunGoes) {
    for (int shot = 0; shot < 3; ++shot) {
        mGun->EnqueMuzzleEffect(0, /*hidePreviousMuzzle=*/true);
        mScene.Step();
    }
    // The gun goes while its own time stands still, so the effects still out must find their way
    // back to the pool without it.
    mGun->SetTimeRate(0);
    mGun->Delete();
    mScene.StepFor(1);
    EXPECT_TRUE(Loose().empty());
}

TEST_F(PartColours, RepaintOnlyThisHerosOwnTexels) {
    using PartRow = VorGameData::ColorCustomizeDataT;
    // The numbers are the part's texel, counted from the lower left. One row belongs to another
    // hero, and the cape's x of 8 lies outside the 8 by 8 image.
    for (const PartRow& row : {PartRow{"PC_Male", "hair", 1, 0}, PartRow{"PC_Male", "coat", 2, 0},
                               PartRow{"PC_Female", "coat", 3, 0}, PartRow{"PC_Male", "cape", 8, 1}})
        Vor::GameData->ColorCustomizeData.push_back(std::make_shared<PartRow>(row));
    // The hair's colour is not a hexadecimal number and must be passed over without stopping the
    // coat from being painted.
    Vor::Account->PartsColor = {{"PC_Male_coat", "FF8000"}, {"PC_Male_hair", "red"}, {"PC_Male_cape", "00FF00"}};

    const auto hero = Templates::Instantiate("Player/PC_Male");
    const auto body = hero->Search("Body")->Get<Renderer>();
    const auto texels = [&] {
        return dynamic_cast<ImageTexture&>(*body->SharedMaterial()->GetTexture(Property::MainTexture)).Pixels();
    };
    const Image original = texels();
    const std::shared_ptr<Material> outline = Material::Load("Unlit");
    body->Materials.push_back(outline);
    VorColorTextureMap colours(body->SharedMaterial(), hero, "PC_Male");
    colours.ApplyCustomizing();
    // Each point lies just outside one edge of the image; writing there must change nothing.
    for (const auto [x, y] : {std::pair{-1, 3}, {3, -1}, {3, 8}, {8, 3}})
        colours.SetPixel(x, y, {1, 2, 3, 255});

    Image expected = original;
    // The coat's texel 2, 0 is stored at 2, 7 because the image's rows run from the top: 7 - 0 =
    // 7. FF8000 gives 255, 128, 0. Comparing the whole image shows that no other texel changed.
    expected.At(2, 7) = {255, 128, 0, 255};
    EXPECT_EQ(texels().Pixels, expected.Pixels);
    EXPECT_EQ(colours.GetOriginalColor(2, 0), original.At(2, 7));
    EXPECT_EQ(colours.GetOriginalColor(8, 1), Color32());
    colours.Revert();
    EXPECT_EQ(texels().Pixels, original.Pixels);
    EXPECT_THAT(body->Materials, testing::ElementsAre(testing::_, outline)) << "other slots stay";
}

TEST_F(Skins, StandBehindTheirHeroUnlessHidden) {
    // Id, base shape and whether it is hidden until owned. A2 comes before its base A on purpose,
    // so the result cannot depend on the base being listed first.
    for (const auto& [id, base, hidden] : {std::tuple{"A2", "A", false},
                                           {"A", "", false},
                                           {"B", "", false},
                                           {"A3", "A", false},
                                           {"A4", "A", true},
                                           {"C", "", true},
                                           {"C2", "C", false}}) {
        const auto row = Vor::GameData->PlayerData[id] = std::make_shared<VorGameData::ShapeDataT>();
        row->id = id;
        row->baseShape = base;
        row->hideIfNotOwn = hidden;
    }
    const VorPlayerSkins skins;
    EXPECT_EQ(skins.PCCount(), 2);
    // A, A2, A3 and B. A4 is hidden itself, and C2 drops out along with its hidden base C.
    EXPECT_EQ(skins.AllCount(), 4);
    EXPECT_THAT(*skins.GetSkins("A3"), ElementsAre("A", "A2", "A3"));
    EXPECT_EQ(skins.GetBaseSkin("C2"), std::nullopt);

    Vor::LocalData->RecentSkins["A"] = "A2";
    // The remembered skin counts only while it is owned. The inventory is looked up at each call,
    // so the same object answers differently once A2 is in it.
    EXPECT_EQ(skins.GetRecentSkin(0), "A");
    Vor::Account->ShapeInventory.push_back("A2");
    EXPECT_EQ(skins.GetRecentSkin(0), "A2");
}

TEST_F(Cast, EveryClipOfEveryFigurePlaysAndKeepsItsHeadAboveGround) {
    for (const char* folder : {"Player", "Enemy", "Civilian"}) {
        for (const std::string& path : Templates::List(folder)) {
            const auto figure = Templates::Instantiate(path);
            const auto animator = figure->GetInChildren<Animator>();
            const auto head = figure->Search("Head");
            // A figure without an animator contributes no clips, and one without a head passes the
            // height check, but both must still load.
            for (const auto& clip : animator ? animator->States() : std::vector<Ref<ClipState>>()) {
                // Start, two early moments and just short of the end; the pose is sampled
                // directly, with no need to step the scene.
                for (const float time : {0.f, 0.15f, 0.4f, 0.99f}) {
                    animator->Play(clip->Name())->SetNormalizedTime(time);
                    animator->Sample();
                    EXPECT_TRUE(!head || head->Position().y > 0.05f) << path << " " << clip->Name();
                }
            }
        }
    }
    // Taken once after the whole cast, so a miss from loading or playing one of the figures fails
    // here.
    EXPECT_THAT(Misses::Take(), testing::IsEmpty());
}

TEST_F(Cast, GunsPointAtTheTargetInTheFrameOfTheFlash) {
    // How far each gun turns from straight ahead, in degrees, the right one to the plus side and
    // the left one to the minus side. In shot_both_120 each turns by 60, which puts 120 between
    // them. Clips not listed here aim straight ahead.
    const std::map<std::string, float> halfSpreads{
        {"shot_both", 90}, {"slow_both", 90}, {"shot_both_120", 60}, {"shot_both_240", 120}};
    const MuzzleData table(Content::Read("clips/HeroMuzzles.txt"));
    std::vector<std::string> gunmen = {"Enemy/Enemy_Boss"};
    for (const std::string& path : Templates::List("Player"))
        if (path.starts_with("Player/PC_")) gunmen.push_back(path);
    for (const std::string& path : gunmen) {
        const auto gunman = Templates::Instantiate(path);
        const auto animator = gunman->GetInChildren<Animator>();
        for (const auto& clip : animator->States()) {
            const std::string& name = clip->Name();
            if (name.find("shot") == name.npos && !name.starts_with("combo") && !name.starts_with("slow")) continue;
            const auto [gun, delay] = table.Find(name);
            // Poses the clip at the moment the table gives for its flash, the one moment at which
            // the aim has to be right.
            animator->Play(name)->Time = delay;
            animator->Sample();

            const float spread = halfSpreads.contains(name) ? halfSpreads.at(name) : 0;
            const auto error = [&](const char* bone, float yaw) {
                // The bone's right axis is taken as the barrel's direction.
                return AngleBetween(gunman->Search(bone)->Right(), Euler(0, yaw, 0) * Axis::Forward);
            };
            // A clip whose gun is not the left one is held to the right gun's aim, so one with
            // both guns goes through both checks.
            if (gun != MuzzleData::Gun::Left) EXPECT_LT(error("Gun_R", spread), 4) << path << " " << name;
            if (gun == MuzzleData::Gun::Left || gun == MuzzleData::Gun::Both)
                EXPECT_LT(error("Gun_L", -spread), 4) << path << " " << name;
        }
    }
}

TEST_F(Cast, StaysWithinItsTriangleBudget) {
    for (const char* folder : {"Player", "Enemy", "Civilian", "Gun"}) {
        for (const std::string& path : Templates::List(folder)) {
            size_t triangles = 0;
            // The budget is for the figure as a whole, summed over its renderers. Three indices
            // make a triangle, and a renderer without a mesh adds nothing.
            for (const auto& renderer : Templates::Load(path)->GetAllInChildren<MeshRenderer>(Among::All))
                triangles += renderer->SharedMesh ? renderer->SharedMesh->Data().Indices.size() / 3 : 0;
            EXPECT_LE(triangles, path.ends_with("APC") ? 4200u : 2700u) << path;
        }
    }
}

} // namespace
} // namespace Vorlane

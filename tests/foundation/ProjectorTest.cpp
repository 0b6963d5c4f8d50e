/*
 * Exercises the pieces that draw a character's projected image: the bounds that are hit and boxed,
 * the quad laid on the ground, the atlas regions, and the reuse of meshes and textures. Tests that
 * create scene objects first make a Scene, because SceneObject::Create is not handed one. The
 * atlas and the texture pool are also checked for misuse, where calls in the wrong order must end
 * in std::logic_error.
 */
#include "engine/scene/Scene.h"
#include "foundation/engine/KPlaneProjector.h"
#include "foundation/engine/KRRMesh.h"
#include "foundation/engine/KRenderTexture.h"
#include "foundation/engine/KRenderTextureAtlas.h"

#include <gtest/gtest.h>

namespace KestLib::Engine {
namespace {

using namespace Flint;

Ref<KSphereBounds> UnitSphereAt(Vec3 center) {
    const Ref<SceneObject> object = SceneObject::Create("Ball");
    object->SetPosition(center);
    const Ref<KSphereBounds> bounds = object->Add<KSphereBounds>();
    // One sphere of radius 1 sits on the object itself, so moving the object moves the sphere.
    bounds->Spheres = {{object, {}, 1}};
    bounds->PivotBone = object;
    return bounds;
}

TEST(SphereBounds, AreHitStrictlyInsideAlongTheWholeLineAndBoxedWithAMargin) {
    const Scene scene;
    const Ref<KSphereBounds> bounds = UnitSphereAt({0, 0, 5});
    // The checks below still find a radius of 1, so the object's scale must not enlarge the
    // spheres.
    bounds->Object().SetLocalScale(Vec3(3));
    EXPECT_TRUE(bounds->Intersect({{0.99f, 0, 0}}));
    // A line that only touches the sphere is a miss.
    EXPECT_FALSE(bounds->Intersect({{1, 0, 0}}));
    // The origins at z = 0 and z = 20 lie on opposite sides of the sphere with the same default
    // direction, so one of the hits is behind its origin.
    EXPECT_TRUE(bounds->Intersect({{0, 0, 20}}));
    // The box reaches 1.1 from the centre, a little more than the radius: 0 - 1.1 in X and 5 + 1.1
    // in Z.
    EXPECT_FLOAT_EQ(bounds->GetBounds().Min.X, -1.1f);
    EXPECT_FLOAT_EQ(bounds->GetBounds().Max.Z, 6.1f);
}

TEST(PlaneProjector, LaysItsQuadWhereTheLightCastsTheCharacterAndOnlyWhileItHasOne) {
    const Scene scene;
    KPlaneProjector projector;
    projector.CreateQuadObject(nullptr, *Material::Load("Unlit"), 0);
    projector.SetPerspectiveProjection({}, {-20, 50, -20});
    const SceneObject& quad = *projector.QuadObject();
    // A render list without a character leaves the quad in existence but hidden.
    projector.SetRenderList(KPlaneProjector::RenderList(), nullptr);
    EXPECT_FALSE(quad.Get<MeshRenderer>()->Enabled());

    projector.SetRenderList(KPlaneProjector::RenderList(), UnitSphereAt({0, 10, 0}));
    projector.UpdateProjection();
    EXPECT_TRUE(quad.Get<MeshRenderer>()->Enabled());
    // The quad hovers slightly over the ground at height 0.
    EXPECT_NEAR(quad.Position().y, 0.01f, 1e-4f);
    // The line from the light at (-20, 50, -20) through the character at (0, 10, 0) moves by (20,
    // -40, 20). It meets the ground after 1.25 such steps, at (5, 0, 5).
    EXPECT_LT(glm::distance(quad.Position(), Vec3(5, 0, 5)), 0.1f);
    // The quad's up direction lies flat and points away from the light, as a cast shadow does.
    EXPECT_LT(glm::distance(quad.Up(), Normalized({1, 0, 1})), 1e-4f);
    // The quad's lower left corner has to match the UV origin, or the image would be shifted on
    // it.
    EXPECT_LT(glm::length(projector.TransformToUV(quad.TransformPoint({-0.5f, -0.5f, 0.01f}))), 1e-3f);

    projector.SetRenderList(std::nullopt, nullptr);
    EXPECT_FALSE(quad.Get<MeshRenderer>()->Enabled());
}

TEST(RenderTextureAtlas, InsetsItsRegionsAndRefusesMisuse) {
    // The light projection's layout: units of 256 pixels, the player two units high, a margin of 16.
    constexpr int Unit = 256, Margin = 16;
    // Each entry has a label, a position and a size in units, and the expected scale and offset.
    // For the first, the scale is (256 - 32) / 1024 and (512 - 32) / 512, and the offset 16 / 1024
    // and 16 / 512: the margin is taken off on both sides.
    const std::tuple<int, Vec2, Vec2, Vec4> regions[] = {
        {0, {0, 0}, {1, 2}, {0.21875f, 0.9375f, 0.015625f, 0.03125f}},
        {1, {1, 0}, {1, 1}, {0.21875f, 0.4375f, 0.265625f, 0.03125f}},
        {6, {3, 1}, {1, 1}, {0.21875f, 0.4375f, 0.765625f, 0.53125f}},
    };
    KRenderTextureAtlas atlas(1024, 512, false);
    for (const auto& [id, unit, units, uv] : regions) {
        // Writes to region 6 each time, so a repeated call must replace the earlier values
        // completely.
        atlas.SetRegion(6, int(unit.x) * Unit, int(unit.y) * Unit, int(units.x) * Unit, int(units.y) * Unit, Margin);
        EXPECT_EQ(atlas.GetRegionUVTransform(6), uv) << "region " << id << ", set over the one before";
    }
    EXPECT_THROW(atlas.GetRegionUVTransform(5), std::logic_error);

    // A region can be made active only between StartRendering and FinishRendering, and a second
    // start inside that span is refused.
    EXPECT_THROW(atlas.SetActiveRegion(6), std::logic_error);
    EXPECT_THROW(atlas.FinishRendering(), std::logic_error);
    atlas.StartRendering(Color::Clear());
    EXPECT_THROW(atlas.StartRendering(Color::Clear()), std::logic_error);
    // An unknown region is refused without ending the pass, so FinishRendering still succeeds.
    EXPECT_THROW(atlas.SetActiveRegion(5), std::logic_error);
    atlas.FinishRendering();
}

TEST(RoundRobinMesh, TakesTurnsAndKeepsEachMeshsVerticesApart) {
    // Two meshes with three vertices each; Peek has nothing to show until the first Get.
    KRRMesh ring(2, 3);
    EXPECT_EQ(ring.Peek(), nullptr);
    std::span<Vec3> vertices;
    const auto first = ring.Get(vertices);
    vertices[2].x = 7;
    EXPECT_NE(ring.Get(vertices), first);
    // The span now points into the second mesh, which must not show the 7 written to the first.
    EXPECT_EQ(vertices[2].x, 0);
    // The third Get comes round to the first mesh, whose vertices are still as they were left.
    EXPECT_EQ(ring.Get()->Data().Positions[2].x, 7);
}

TEST(RenderTexturePool, LendsATextureToOneUserAtATime) {
    const auto first = KRenderTexturePool::Get(8, 4);
    EXPECT_NE(KRenderTexturePool::Get(8, 4), first);
    KRenderTexturePool::Release(*first);
    // A texture that is already back in the pool cannot be returned again, or two users could be
    // lent the same one.
    EXPECT_THROW(KRenderTexturePool::Release(*first), std::logic_error);
    // The free texture is 8 by 4, and swapped sides do not match it.
    EXPECT_NE(KRenderTexturePool::Get(4, 8), first);
    EXPECT_EQ(KRenderTexturePool::Get(8, 4), first);
}

} // namespace
} // namespace KestLib::Engine

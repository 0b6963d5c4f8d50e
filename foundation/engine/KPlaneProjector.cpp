/*
 * Projects a set of renderers from a light onto a plane and shows the result on a quad. The quad,
 * the plane and the projection material must be set before the render list, which copies that
 * material for its renderers and records the draw commands once. UpdateProjection then derives the
 * view and projection matrices from the current bounds and places the quad. Render passes the
 * combined matrix on to the materials and replays the commands, so it relies on the latest update.
 */
#include "foundation/engine/KPlaneProjector.h"

#include "foundation/KErrors.h"
#include "foundation/KOptional.h"
#include "foundation/engine/KEngineConst.h"

namespace KestLib::Engine {

using namespace Flint;

namespace {

/// How far the quad floats off the plane, so that the two do not flicker.
constexpr float QuadLift = 0.01f;

// The matrix constructor takes columns; transposing lets the matrices below be written row by row,
// as in a textbook.
Mat4 FromRows(Vec4 x, Vec4 y, Vec4 z, Vec4 w) {
    return glm::transpose(Mat4(x, y, z, w));
}

} // namespace

void KPlaneProjector::CreateQuadObject(const Ref<SceneObject>& parent, const Material& quadMaterialTemplate,
                                       int layer) {
    mQuadTm = SceneObject::Create("PlaneProjQuad", parent);
    if (layer != 0) mQuadTm->SetLayerWithChildren(layer);
    // A copy of its own, so that the pivot written at each update does not reach the template.
    mQuadMaterial = quadMaterialTemplate.Copy();
    mQuadRenderer = mQuadTm->Add<MeshRenderer>();
    mQuadRenderer->SharedMesh = Mesh::Quad();
    mQuadRenderer->Materials = {mQuadMaterial};
    mQuadRenderer->SetEnabled(false);
}

void KPlaneProjector::SetPerspectiveProjection(const Plane& targetPlane, Vec3 projectOrigin) {
    mProjectOrigin = projectOrigin;
    // The distance keeps its sign. With the light 5 in front of the plane this is 5, and the view
    // looks against the normal, towards the plane.
    mNearZ = targetPlane.DistanceTo(projectOrigin);
    mForward = -targetPlane.normal;
}

void KPlaneProjector::SetOrthogonalProjection(const Plane&, Vec3) {
    throw KNotImplemented("A plane projector has no parallel projection");
}

void KPlaneProjector::SetProjectionMaterial(std::shared_ptr<Material> projectionMaterialTemplate,
                                            Color projectionColor) {
    mProjectionMaterialTemplate = std::move(projectionMaterialTemplate);
    mProjectionColor = projectionColor;
}

void KPlaneProjector::SetRenderList(std::optional<RenderList> renderList, Ref<KSphereBounds> sphereBounds) {
    mRenderList = std::move(renderList);
    mSphereBounds = std::move(sphereBounds);
    if (mRenderList) CreateCommandBuffer();
    // Applies the remembered wish again, because the list or the bounds it depends on may have
    // come or gone.
    SetVisible(mVisible);
}

void KPlaneProjector::CreateCommandBuffer() {
    mCmdBuffer.Clear();
    mProjectionMaterials.clear();
    // A renderer gets a material even if it draws nothing, so that both lists share their indices
    // in Render. The copies are separate because each carries its renderer's own matrix.
    for (const Ref<MeshRenderer>& renderer : Unwrap(mRenderList)) {
        const auto& material = mProjectionMaterials.emplace_back(mProjectionMaterialTemplate->Copy());
        material->SetColor(KEngineConst::Property_ProjectionColor, mProjectionColor);
        // One outline stands for all the sub-meshes that the renderer's materials show, and a renderer that shows
        // none casts nothing.
        if (!renderer->Materials.empty()) mCmdBuffer.DrawOutline(*renderer, material);
    }
}

void KPlaneProjector::SetVisible(bool visible) {
    // Stored even before there is a quad, and applied when a render list is set.
    mVisible = visible;
    if (mQuadRenderer) mQuadRenderer->SetEnabled(visible && mRenderList && mSphereBounds);
}

void KPlaneProjector::UpdateProjection() {
    if (!mSphereBounds) return;

    // The image is turned so that it points away from the light, which keeps its rectangle tight.
    const float sign = mNearZ < 0 ? -1.f : 1.f;
    const Vec3 pivot = mSphereBounds->GetPivotPos();
    const Vec3 right = Normalized(glm::cross(sign * (pivot - mProjectOrigin), mForward), Axis::Right);
    // With the light in front, this works out as the part of the light-to-pivot direction that
    // lies in the plane. Looking down (0, -1, 0) with the pivot at (0, -4, 3) from the light,
    // right is (1, 0, 0) and up is (0, 0, 1).
    const Vec3 up = glm::cross(mForward, right);
    mWorldToView = WorldToViewMatrix(mProjectOrigin, mForward, up, right);

    const KBoundBox image = ProjectOntoPlane(mSphereBounds->GetBounds(mWorldToView));
    mViewToProj = OffCenterProjectionMatrix(image.Min, image.Max, mNearZ, sign);
    // Applied from right to left: world to view, then view to projection. It must be set before
    // TransformToUV below, which reads it.
    mWorldToProj = mViewToProj * mWorldToView;
    UpdateQuadTransform(image, up);
    mQuadMaterial->SetVector(KEngineConst::Property_PivotUV, {TransformToUV(pivot), 0, 0});
}

KBoundBox KPlaneProjector::ProjectOntoPlane(const KBoundBox& viewBox) const {
    constexpr int ExtremeCorners[] = {0, 3, 4, 7};
    KBoundBox image = KBoundBox::Empty();
    // Slides a corner along its ray from the light until it meets the plane: with the plane at 8,
    // (2, 1, 4) lands on (4, 2, 8). The box grows from empty to hold these points.
    for (const int index : ExtremeCorners)
        image.Add(viewBox.Corner(index).DivideByZ(mNearZ));
    return image;
}

void KPlaneProjector::UpdateQuadTransform(const KBoundBox& projectedBound, Vec3 upward) {
    const KVector3 center = projectedBound.Center();
    const KVector3 size = projectedBound.Size();
    // The centre is known in view space, so the inverse takes it back to the world. Subtracting
    // the lift moves against mForward, along the plane's normal, so the quad lies on the plane's
    // front whichever side the light is on.
    mQuadTm->SetPosition(MultiplyPoint(glm::inverse(mWorldToView), {center.X, center.Y, mNearZ - QuadLift}));
    mQuadTm->SetRotation(LookRotation(mForward, upward));
    // View space only turns and shifts the world, so the image's size there is its size in world
    // units.
    mQuadTm->SetLocalScale({size.X, size.Y, 1});
}

void KPlaneProjector::Render() {
    if (!mRenderList || !mQuadRenderer || !mQuadRenderer->Enabled()) return;
    // The commands are recorded only when the list is set, so later movement reaches them through
    // these matrices. A renderer that is gone is skipped but keeps its index.
    for (size_t i = 0; i < mRenderList->size(); ++i) {
        if (const Ref<MeshRenderer>& renderer = (*mRenderList)[i])
            mProjectionMaterials[i]->SetMatrix(KEngineConst::Property_ProjectionMatrix,
                                               mWorldToProj * renderer->ModelMatrix());
    }
    mCmdBuffer.Execute();
}

void KPlaneProjector::Clear() {
    // Destroyed first, because the assignment drops the only reference kept here.
    if (mQuadTm) mQuadTm->Destroy();
    *this = {};
}

Mat4 KPlaneProjector::WorldToViewMatrix(Vec3 viewPos, Vec3 viewForward, Vec3 viewUpward, Vec3 viewRightward) {
    // The last term shifts the view position to the origin: along axis (1, 0, 0) from x = 3, a
    // point at x = 5 gets 5 - 3 = 2.
    const auto row = [viewPos](Vec3 axis) { return Vec4(axis, -glm::dot(axis, viewPos)); };
    return FromRows(row(viewRightward), row(viewUpward), row(viewForward), {0, 0, 0, 1});
}

Mat4 KPlaneProjector::OffCenterProjectionMatrix(Vec3 leftBottom, Vec3 rightTop, float nearZ, float sign) {
    const Vec2 size = rightTop - leftBottom;
    // For a rectangle from x = 1 to 5 at distance 4, the scale is 8 / 4 = 2 and the shift -6 / 4 =
    // -1.5. The left edge gives (2 - 6) / 4 = -1 and the right edge (10 - 6) / 4 = 1. The sign
    // keeps the divisor positive when the distance is negative.
    const Vec2 scale = 2 * sign * nearZ / size;
    const Vec2 shift = -sign * Vec2(leftBottom + rightTop) / size;
    return FromRows({scale.x, 0, shift.x, 0}, {0, scale.y, shift.y, 0}, {}, {0, 0, sign, 0});
}

// Divides by w and moves the range -1..1 to 0..1, so the middle of the image is (0.5, 0.5).
Vec2 KPlaneProjector::TransformToUV(Vec3 pos) const {
    const Vec4 projected = mWorldToProj * Vec4(pos, 1);
    return (Vec2(projected) / projected.w + 1.f) * 0.5f;
}

} // namespace KestLib::Engine

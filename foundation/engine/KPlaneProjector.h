#pragma once

#include "engine/render/CommandBuffer.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/engine/KSphereBounds.h"

namespace KestLib::Engine {

/// Shows the image that a point light casts of one character onto a plane. Its owner calls `UpdateProjection` after the
/// frame's updates, which fits a view from the light around the character and lays a quad on the plane where that view
/// falls, and `Render` before the camera renders, which draws the character into the texture that the quad shows.
class KPlaneProjector {
public:
    using RenderList = std::vector<Flint::Ref<Flint::MeshRenderer>>;

    void CreateQuadObject(const Flint::Ref<Flint::SceneObject>& parent, const Flint::Material& quadMaterialTemplate,
                          int layer);
    Flint::Material& QuadMaterialInstance() const { return *mQuadMaterial; }
    Flint::Ref<Flint::SceneObject> QuadObject() const { return mQuadTm; }

    void SetPerspectiveProjection(const Flint::Plane& targetPlane, Flint::Vec3 projectOrigin);
    /// Not implemented: throws.
    void SetOrthogonalProjection(const Flint::Plane& targetPlane, Flint::Vec3 projectDir);
    /// Takes effect at the next `SetRenderList`.
    void SetProjectionMaterial(std::shared_ptr<Flint::Material> projectionMaterialTemplate,
                               Flint::Color projectionColor);

    /// The character to project. The quad shows only while there are both a list and bounds.
    void SetRenderList(std::optional<RenderList> renderList, Flint::Ref<KSphereBounds> sphereBounds);
    void SetVisible(bool visible);

    void UpdateProjection();
    /// Draws into the target and viewport in force.
    void Render();
    /// The end: the projector is not used again.
    void Clear();

    static Flint::Mat4 WorldToViewMatrix(Flint::Vec3 viewPos, Flint::Vec3 viewForward, Flint::Vec3 viewUpward,
                                         Flint::Vec3 viewRightward);
    /// Maps a rectangle at distance `nearZ` onto -1..1, and every point to depth 0.
    static Flint::Mat4 OffCenterProjectionMatrix(Flint::Vec3 leftBottom, Flint::Vec3 rightTop, float nearZ, float sign);
    /// Where a point of the world falls on the quad.
    Flint::Vec2 TransformToUV(Flint::Vec3 pos) const;
    void UpdateQuadTransform(const KBoundBox& projectedBound, Flint::Vec3 upward);

private:
    void CreateCommandBuffer();
    KBoundBox ProjectOntoPlane(const KBoundBox& viewBox) const;

    Flint::Ref<Flint::SceneObject> mQuadTm;
    Flint::Ref<Flint::MeshRenderer> mQuadRenderer;
    std::optional<RenderList> mRenderList;
    std::shared_ptr<Flint::Material> mProjectionMaterialTemplate;
    Flint::Color mProjectionColor;
    /// One for each renderer of the list.
    std::vector<std::shared_ptr<Flint::Material>> mProjectionMaterials;
    std::shared_ptr<Flint::Material> mQuadMaterial;
    Flint::Mat4 mWorldToView;
    Flint::Mat4 mViewToProj;
    Flint::Mat4 mWorldToProj;
    Flint::Vec3 mForward;
    Flint::Vec3 mProjectOrigin;
    /// From the light to the plane; negative when the light is behind it.
    float mNearZ = 0;
    Flint::Ref<KSphereBounds> mSphereBounds;
    Flint::CommandBuffer mCmdBuffer;
    bool mVisible = true;
};

} // namespace KestLib::Engine

/*
 * Draws a picture on the common quad, with the size and turn in the model matrix and the tint and
 * picture in a material of its own.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/BehaviourType.h"

namespace Flint {

FLINT_REGISTER(SpriteRenderer);

void SpriteRenderer::Submit(const Camera& camera, std::vector<DrawCall>& calls) {
    if (Materials.empty()) Materials = {Material::Load("Unlit")};
    // The tint and picture are written at every submit, so on a shared material they would show on
    // its other users too.
    Material& look = OwnMaterial();
    look.SetColor(Property::Tint, Tint);
    if (Picture) look.SetTexture(Property::MainTexture, Picture);

    const Quat rotation = (FaceCamera ? camera.Object() : Object()).Rotation();
    // Only the rotation may come from the camera. At a world scale of 1, a Size of 2 by 3 scales
    // the quad by (2, 3, 1).
    const Mat4 model = ComposeMatrix(Object().Position(), rotation, Object().WorldScale() * Vec3(Size, 1));
    calls.push_back({.Geometry = Mesh::Quad().get(), .Look = &look, .Model = model});
}

std::optional<Bounds> SpriteRenderer::WorldBounds() {
    return Bounds{{}, Vec3(Size, 0)}.Transformed(Object().LocalToWorld());
}

} // namespace Flint

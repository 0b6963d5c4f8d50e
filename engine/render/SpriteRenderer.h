#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Flint {

/// Shows one picture on a rectangle about its object's origin, in the local x-y plane. Without a material of its own
/// it is unlit and see-through.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Texture> Picture;
    Color Tint;
    Vec2 Size{1, 1};
    /// Turns to whichever camera draws it.
    bool FaceCamera = false;

    void Submit(const Camera& camera, std::vector<DrawCall>& calls) override;
    std::optional<Bounds> WorldBounds() override;

    FLINT_BEHAVIOUR(SpriteRenderer, Renderer, Picture, Tint, Size, FaceCamera)
};

} // namespace Flint

#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/WidgetOrder.h"

namespace Flint {

class Patch;
class Texture;
class Widget;

/// Draws a run of one panel's widgets as one mesh, with a draw call for each change of texture. A large plain area,
/// such as a veil, is drawn without reading a texture at all. The widget camera keeps a pool of these and deals the
/// runs out before each frame.
class WidgetBatch : public Renderer {
public:
    /// `pixelOrigin` is where the screen's corner lies in the world. True when the mesh had to be built again.
    bool Show(std::span<const WidgetOrder::Entry> widgets, Vec3 pixelOrigin);

    void Submit(const Camera& camera, std::vector<DrawCall>& calls) override;

    /// The screen pixels that the mesh covers, each as often as it is drawn.
    float DrawnPixels() const { return mDrawnPixels; }

private:
    void AddPatch(const Patch& patch, bool additive, bool untextured, float z);
    /// Null for a draw that colours by the tint alone.
    void UseTexture(const std::shared_ptr<Texture>& texture);

    Mesh mMesh;
    /// Of each draw; null where it reads none.
    std::vector<std::shared_ptr<Texture>> mTextures;
    uint64_t mState = 0;
    float mDrawnPixels = 0;
};

} // namespace Flint

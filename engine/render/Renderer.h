#pragma once

#include "engine/render/DrawCall.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPass.h"
#include "engine/scene/Behaviour.h"

namespace Flint {

class Camera;

/// The base of every behaviour that shows something. Each camera that sees its layer asks it for its draws and sorts
/// them by sort order, then by the material's queue, then by distance; the draws of one renderer in one queue keep
/// their order. Whatever has a higher sort order covers a lower one however far away it is, which is how models and
/// particles come to stand between widget panels.
class Renderer : public Behaviour {
public:
    /// One for each sub-mesh. They are shared with others until `OwnMaterials` is called.
    std::vector<std::shared_ptr<Material>> Materials;
    /// None counts as 0. On the canvas, the widget camera gives one to those that have none.
    std::optional<int> SortOrder;

    /// The first material; null when there is none.
    std::shared_ptr<Material> SharedMaterial() const { return Materials.empty() ? nullptr : Materials.front(); }
    /// The materials, replaced by this renderer's own copies where they are still shared, so that they can be changed.
    const std::vector<std::shared_ptr<Material>>& OwnMaterials();
    Material& OwnMaterial() { return *OwnMaterials().at(0); }

    /// Appends what `camera` is to draw. Called only when a frame is drawn, so this is the place to build meshes.
    virtual void Submit(const Camera& camera, std::vector<DrawCall>& calls) = 0;
    /// The box around what it shows, in the world; none when it is not known.
    virtual std::optional<Bounds> WorldBounds() { return std::nullopt; }
    /// The pass that all its draws belong to, when their materials do not say it.
    virtual std::optional<RenderPass> Pass() const { return std::nullopt; }

protected:
    /// An override calls these too.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::weak_ptr<Material>> mOwnMaterials;

    FLINT_BEHAVIOUR(Renderer, Behaviour, Materials, SortOrder)
};

} // namespace Flint

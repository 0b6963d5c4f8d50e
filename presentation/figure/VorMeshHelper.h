#pragma once

#include "engine/render/Renderer.h"

namespace Vorlane {

/// Gives each renderer of one model two sets of materials, its own and see-through copies, and switches between them
/// to fade, tint or repaint the model. Scarves, trails and particles are left alone. The model's behaviour owns it.
class VorMeshHelper {
public:
    explicit VorMeshHelper(Flint::Ref<Flint::SceneObject> root);

    /// Takes up the renderers that are active now, and lets go of the others.
    void UpdateRendererList();

    void UseTransparentMaterials() { Use(true); }
    void UseOriginalMaterials() { Use(false); }

    /// On the set in use.
    void SetAlpha(float alpha);
    static void SetAlpha(Flint::Material& material, float alpha) { material.SetFloat(Flint::Property::Alpha, alpha); }
    /// On both sets.
    void SetColor(Flint::Color color);
    void SetTexture(const std::shared_ptr<Flint::Texture>& texture);
    void SetTransparentRenderQueue(int queue);

    /// Leaves the renderers without materials, so that they draw nothing.
    void Clear();

private:
    using Materials = std::vector<std::shared_ptr<Flint::Material>>;

    struct MaterialPair {
        Flint::Ref<Flint::Renderer> Renderer;
        Materials Original;
        Materials Transparent;
    };

    MaterialPair MakePair(Flint::Renderer& renderer) const;
    void Use(bool transparent);
    Materials BothSets() const;

    Flint::Ref<Flint::SceneObject> mRoot;
    std::vector<MaterialPair> mMaterialPairs;
    bool mUseTransparent = false;
};

} // namespace Vorlane

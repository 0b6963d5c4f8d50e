/*
 * Keeps a renderer in the scene's list while it is enabled, and swaps shared materials for its own
 * copies on request.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"

namespace Flint {

void Renderer::OnEnable() {
    RenderSystem::Get().Renderers.Add(*this);
}

void Renderer::OnDisable() {
    RenderSystem::Get().Renderers.Remove(*this);
}

const std::vector<std::shared_ptr<Material>>& Renderer::OwnMaterials() {
    // Copies are remembered weakly, so one taken out of Materials can be freed; its entry goes
    // here.
    std::erase_if(mOwnMaterials, [](const auto& own) { return own.expired(); });
    for (auto& material : Materials) {
        // A shared material that fills two slots gives two separate copies.
        if (!material || std::ranges::count(mOwnMaterials, material, &std::weak_ptr<Material>::lock) > 0) continue;
        material = material->Copy();
        mOwnMaterials.push_back(material);
    }
    return Materials;
}

} // namespace Flint

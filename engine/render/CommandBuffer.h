#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <vector>

namespace Flint {

class Material;
class MeshRenderer;

/// A list of draws, recorded once and executed on demand. Each execution shows the renderers in their pose of that
/// moment and the materials with their values of that moment; a renderer that is gone is passed over.
class CommandBuffer {
public:
    void DrawRenderer(MeshRenderer& renderer, std::shared_ptr<Material> material, int subMesh);
    /// Draws the coarse outline of the renderer's mesh, all of it with the one material.
    void DrawOutline(MeshRenderer& renderer, std::shared_ptr<Material> material);
    void Clear() { mCommands.clear(); }

    /// Draws at once into the target and viewport in force.
    void Execute() const;

private:
    struct Command {
        Ref<MeshRenderer> Source;
        std::shared_ptr<Material> Look;
        /// None for the outline.
        std::optional<int> SubMesh;
    };

    std::vector<Command> mCommands;
};

} // namespace Flint

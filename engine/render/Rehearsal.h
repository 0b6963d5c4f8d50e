#pragma once

#include "engine/render/Material.h"

#include <deque>

namespace Flint {

/// Drivers compile a shader at its first draw, which can hold a frame up for tenths of a second, and a software driver
/// compiles it again for each vertex layout and kind of texture that it meets. A rehearsal makes those draws ahead of
/// time, unseen, one in each frame, in the layout of the meshes that will really show the material. The render system
/// owns it.
class Rehearsal {
public:
    /// The arrays of the meshes that a material will be drawn on. A skinned outline is what `Mesh::Outline` keeps of a
    /// skinned model: its positions and weights.
    enum class Layout { Model, SkinnedModel, Particles, SkinnedOutline };

    void Add(std::shared_ptr<Material> material, Layout layout = Layout::Model);
    void DrawNext();

private:
    struct Entry {
        std::shared_ptr<Material> Look;
        Layout Arrays = Layout::Model;
    };

    std::deque<Entry> mEntries;
};

} // namespace Flint

#pragma once

#include "engine/render/Material.h"

#include <deque>

namespace Flint {

/// Drivers compile a shader at its first draw, which can hold a frame up for tenths of a second. A rehearsal makes
/// those draws ahead of time, unseen, one in each frame. The render system owns it.
class Rehearsal {
public:
    void Add(std::shared_ptr<Material> material, bool skinned = false);
    void DrawNext();

private:
    struct Entry {
        std::shared_ptr<Material> Look;
        bool Skinned = false;
    };

    std::deque<Entry> mEntries;
};

} // namespace Flint

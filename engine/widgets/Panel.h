#pragma once

#include "engine/widgets/Widget.h"

namespace Flint {

/// Gathers the widgets on and below its object into batches of their own, which are rebuilt only when one of those
/// widgets changed. It can lift them to a depth, fade them and clip them.
class Panel : public Widget {
public:
    /// A higher depth covers a lower one. Without one, the panel is drawn where it stands in the panel around it.
    std::optional<int> Depth;
    /// Cuts all below it to its rectangle, for drawing and for touches.
    bool Clip = false;

    /// Its own depth, or else that of the nearest panel above that has one.
    int EffectiveDepth() const;

    FLINT_BEHAVIOUR(Panel, Widget, Depth, Clip)
};

} // namespace Flint

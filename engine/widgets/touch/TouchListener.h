#pragma once

#include "engine/core/Math.h"

namespace Flint {

/// For a behaviour that wants the touches of its object's touch area. They go to the top-most area alone.
class TouchListener {
public:
    virtual ~TouchListener() = default;

    /// With true when a finger comes down; with false when it lifts, or when its drag goes to an object above.
    virtual void OnPress([[maybe_unused]] bool down) {}
    /// The finger lifted over the area it came down on, and nobody took its drag.
    virtual void OnClick() {}
    /// After the second of two quick clicks.
    virtual void OnDoubleClick() {}

    /// A drag, or a turn of the wheel, goes to the nearest object from the touched one upwards that takes drags.
    virtual bool TakesDrags() const { return false; }
    virtual void OnDragStart() {}
    /// In screen pixels.
    virtual void OnDrag([[maybe_unused]] Vec2 delta) {}
    virtual void OnDragEnd() {}
    virtual void OnWheel([[maybe_unused]] Vec2 notches) {}
};

} // namespace Flint

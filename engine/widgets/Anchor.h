#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/widgets/Canvas.h"

namespace Flint {

/// Keeps an object, placed as on a canvas of 1280 x 720, at the same distance from an edge or corner of the real one.
class Anchor : public Behaviour {
public:
    Pivot To = Pivot::Center;

    /// A further shift, as for a cut-out.
    Vec2 Offset() const { return mOffset; }
    void SetOffset(Vec2 offset);

protected:
    void OnCreate() override { SetOffset(mOffset); }

private:
    Vec2 mOffset;
    /// How far the object has been moved already; its clones must not be moved again.
    Vec2 mApplied;

    FLINT_BEHAVIOUR(Anchor, Behaviour, To, mOffset, mApplied)
};

} // namespace Flint

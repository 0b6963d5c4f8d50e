#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/paint/Fingerprint.h"
#include "engine/widgets/paint/Patch.h"

namespace Flint {

/// A rectangle on the canvas, and the base of all that is drawn there. A bare widget draws nothing: it gives a group a
/// size and an alpha. Its fields are set directly; it notices the change when it is next drawn.
///
/// Widgets are drawn in the order of the hierarchy, parents first. An object may carry several.
class Widget : public Behaviour {
public:
    /// 0 on an axis takes the size of what is shown.
    Vec2 Size;
    /// The part of the canvas's surplus that is added to the size: "1 1" on 1280 x 720 always fills the screen.
    Vec2 Grow;
    /// The point of the rectangle that lies on the object's origin, moved by `Offset`.
    Flint::Pivot Pivot = Flint::Pivot::Center;
    Vec2 Offset;

    /// Colours this widget alone.
    Color Tint;
    /// Fades the whole object with all below it. What has faded out takes no touches.
    float Alpha = 1;
    /// Adds light instead of covering.
    bool Additive = false;
    /// Where a hard shadow falls; zero for none.
    Vec2 Shadow;
    Color ShadowColor = Color::FromHex(0x05070F, 0.7f);
    /// Draws the object before its parent's widgets instead of after them.
    bool Behind = false;

    /// In the object's own space.
    Rect LocalRect();
    /// The box around all running widgets on and below `object`, in the space of `space`; none when there are none.
    static std::optional<Rect> BoundsOf(SceneObject& object, const SceneObject& space);

    /// What to draw, in the object's space. Built again only after a change.
    const std::vector<Patch>& Patches();
    /// Builds what every widget on and below `object` draws, shown or not, so that pictures too large to make in the
    /// middle of a frame are ready before they are first shown.
    static void Prepare(SceneObject& object);
    /// Differs whenever the last `Patches` does.
    uint64_t Revision() const { return mRevision; }

protected:
    Vec2 GrownSize() const { return Size + Grow * Canvas::Surplus(); }
    /// The rectangle's size once what is shown has filled in the zeros.
    virtual Vec2 Measure() { return GrownSize(); }

    /// Adds all that `Build` depends on, beyond this class's own fields.
    virtual void AddState([[maybe_unused]] Fingerprint& state) {}
    virtual void Build([[maybe_unused]] std::vector<Patch>& patches) {}

    static Patch SolidPatch(const Rect& area, Color color);

private:
    std::vector<Patch> mPatches;
    uint64_t mRevision = 0;

    FLINT_BEHAVIOUR(Widget, Behaviour, Size, Grow, Pivot, Offset, Tint, Alpha, Additive, Shadow, ShadowColor, Behind)
};

/// A shift and a tint for an object's widgets and all below it, which leaves their own fields alone. Buttons put it
/// on what they dress.
class WidgetLook : public Behaviour {
public:
    Vec2 Shift;
    Color Tint;

    FLINT_BEHAVIOUR(WidgetLook, Behaviour, Tint)
};

} // namespace Flint

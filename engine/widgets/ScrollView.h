#pragma once

#include "engine/widgets/Panel.h"
#include "engine/widgets/touch/TouchListener.h"

namespace Flint {

/// A clipping panel whose children move together: by drags that start anywhere inside it, by their momentum and by
/// the wheel. The panel itself stays put. Pulled past an end, the content springs back.
class ScrollView : public Panel, public TouchListener {
public:
    /// Otherwise it scrolls up and down.
    bool Horizontal = false;
    /// The side that the content starts at, and keeps to while it is shorter than the view.
    Flint::Pivot Start = Flint::Pivot::TopLeft;
    /// Free room before and after the content.
    float Padding = 8;
    /// The thin bar that shows the position while there is more than fits.
    Color BarColor = Color::Clear();

    ScrollView() { Clip = true; }

    /// In the view's space, with the padding.
    Rect ContentBounds();
    /// Whether any of the item is inside the view.
    bool Shows(SceneObject& item);

    void ResetPosition();
    /// These move along the view's own axis only.
    void MoveRelative(Vec2 delta);
    /// Glides there; the higher the strength, the sooner.
    void SpringBy(Vec2 delta, float strength);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

    bool TakesDrags() const override { return true; }
    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override { mDragging = false; }
    void OnDisable() override { mDragging = false; }
    void OnWheel(Vec2 notches) override;

    void AddState(Fingerprint& state) override { state.Add(BarColor, Bar()); }
    void Build(std::vector<Patch>& patches) override;

private:
    /// The moves of the content that keep it at its ends; `Least` equals `Most` when it fits.
    struct Play {
        float Least = 0;
        float Most = 0;

        float Clamp(float move) const { return std::clamp(move, Least, Most); }
    };

    int AxisIndex() const { return Horizontal ? 0 : 1; }
    Play CurrentPlay();
    void Shift(float distance);
    void Coast();
    std::optional<Rect> Bar();

    bool mDragging = false;
    float mDraggedThisFrame = 0;
    float mVelocity = 0;
    float mSpringRemaining = 0;
    float mSpringStrength = 0;

    FLINT_BEHAVIOUR(ScrollView, Panel, Horizontal, Start, Padding, BarColor)
};

} // namespace Flint

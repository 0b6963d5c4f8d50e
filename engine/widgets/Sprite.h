#pragma once

#include "engine/widgets/Widget.h"

namespace Flint {

struct SpriteDrawing;

/// The way in which a sprite fills up. The round ones start at the top.
BOOST_DEFINE_ENUM_CLASS(FillDirection, Right, Left, Up, Down, Clockwise, Anticlockwise)

/// Shows a sprite of the sheets, rasterised for the size that it has on the screen. One with a border is stretched in
/// nine slices.
class Sprite : public Widget {
public:
    /// Empty shows nothing; so does a name that no sheet has, with a miss.
    std::string Name;
    /// How much of it shows, from 0 to 1.
    float Fill = 1;
    FillDirection Towards = FillDirection::Right;
    /// The tint at the bottom edge, for a gradient.
    std::optional<Color> BottomTint;
    /// Degrees to lean by, in place of the sprite's own.
    std::optional<float> Slant;
    /// Rasterises it this many times finer, for an object that is scaled up.
    float Detail = 1;
    /// How far beyond each edge the tint fills in as well: a veil with the sprite as its hole. The fill shares the
    /// sprite's corners, so the two meet without a seam at any scale.
    Vec2 Surround;
    /// Shown in place of `Name` while it is set: a button's disabled face.
    std::string StandIn;

    static bool Exists(std::string_view name);

protected:
    Vec2 Measure() override;
    void AddState(Fingerprint& state) override;
    void Build(std::vector<Patch>& patches) override;

private:
    const std::string& ShownName() const { return StandIn.empty() ? Name : StandIn; }
    void AddWhole(const SpriteDrawing& drawing, const Rect& area, std::vector<Patch>& patches) const;
    void AddSlices(const SpriteDrawing& drawing, const Rect& area, std::vector<Patch>& patches) const;
    void CutToFill(const Rect& area, std::vector<Patch>& patches) const;
    void CutToWedge(Vec2 center, std::vector<Patch>& patches) const;
    void AddSurround(const Rect& area, std::vector<Patch>& patches) const;
    /// Whether the picture is drawn out to its edge pixels' centres, with no clear margin to fade into: a soft one, and
    /// one that its surround must meet exactly.
    bool EndsAtItsEdge(const SpriteDrawing& drawing) const;

    FLINT_BEHAVIOUR(Sprite, Widget, Name, Fill, Towards, BottomTint, Slant, Detail, Surround)
};

} // namespace Flint

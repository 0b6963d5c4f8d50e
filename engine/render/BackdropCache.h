#pragma once

#include "engine/render/DrawCall.h"
#include "engine/render/Lighting.h"
#include "engine/render/Stamp.h"

#include <memory>
#include <vector>

namespace Flint {

/// A camera's picture of its backdrop, with its depth. Scenery is most of a frame's cost and the camera mostly stands
/// still, so from the second frame in which nothing about the backdrop has changed, one copy takes the place of drawing
/// it. A camera that moves never pays for it.
class BackdropCache {
public:
    /// All that decides the picture, besides the draws.
    struct Setting {
        Mat4 ViewProjection;
        Rect Pixels;
        Vec2 TargetSize;
        Color Background;
        Lighting Light;
        /// Whether the picture is kept smoothed already, for a camera on the screen, whose picture is smoothed on the
        /// way to it: then only what is drawn over it needs smoothing again.
        bool Smoothed = false;

        bool operator==(const Setting&) const = default;
    };

    BackdropCache();
    ~BackdropCache();

    /// Fills the viewport in force with the background colour and `calls`. The target must have a depth buffer.
    void Draw(const Setting& setting, std::span<const DrawCall> calls);
    /// Lets go of the picture, for a camera that has no backdrop to show for now.
    void Forget();

private:
    class Snapshot;

    struct Item {
        Stamp Geometry;
        Stamp Look;
        Mat4 Model;

        bool operator==(const Item&) const = default;
    };

    Setting mSetting;
    std::vector<Item> mItems;
    std::unique_ptr<Snapshot> mSnapshot;
    bool mTaken = false;
};

} // namespace Flint

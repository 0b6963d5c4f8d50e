#pragma once

#include "engine/render/DrawCall.h"

#include <vector>

namespace Flint {

class Camera;
class Renderer;

/// What one camera draws in one frame, gathered from the renderers and put in order.
class DrawList {
public:
    explicit DrawList(const Camera& camera);

    /// Takes out the draws at the start of the list that are in the backdrop's queues.
    std::vector<DrawCall> TakeBackdrop();
    /// With `staleDepth`, the depth that is there already is cleared, as late as possible: a screen of flat widgets
    /// never pays for it.
    void Draw(bool staleDepth) const;

private:
    struct Place {
        int Order;
        int Queue;
        float Distance;
        size_t Call;

        auto operator<=>(const Place&) const = default;
    };

    void Gather(Renderer& renderer, const Camera& camera, const Mat4& view);

    std::vector<DrawCall> mCalls;
    std::vector<Place> mPlaces;
    std::optional<int> mBackdropOrder;
};

} // namespace Flint

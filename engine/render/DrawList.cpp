/*
 * Gathers the draw calls of the renderers that a camera sees and sorts places that point into them
 * by index. The backdrop may be taken off the front once, before the rest is drawn, and its sort
 * order is remembered so that its depth is kept for draws of the same order.
 */
#include "engine/render/DrawList.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace Flint {

DrawList::DrawList(const Camera& camera) {
    const Mat4 view = camera.ViewMatrix();
    RenderSystem::Get().Renderers.ForEach([&](Renderer& renderer) {
        if (camera.Sees.Has(renderer.Object().Layer())) Guarded("Renderer", [&] { Gather(renderer, camera, view); });
    });
    std::sort(mPlaces.begin(), mPlaces.end());
}

void DrawList::Gather(Renderer& renderer, const Camera& camera, const Mat4& view) {
    const size_t first = mCalls.size();
    renderer.Submit(camera, mCalls);
    if (const auto pass = renderer.Pass(); pass && RenderPasses::IsLeftOut(*pass)) mCalls.resize(first);
    if (mCalls.size() == first) return;

    const int order = renderer.SortOrder.value_or(0);
    const float distance = MultiplyPoint(view, renderer.Object().Position()).z;
    for (size_t call = first; call < mCalls.size(); ++call) {
        // Opaque draws go from near to far, the others from far to near: distances 3 and 8 become
        // -3 and -8, so the farther sorts first.
        const int queue = mCalls[call].Look->Queue;
        mPlaces.push_back({order, queue, queue <= RenderQueue::LastOpaque ? distance : -distance, call});
    }
}

std::vector<DrawCall> DrawList::TakeBackdrop() {
    std::vector<DrawCall> backdrop;
    for (const Place& place : mPlaces) {
        // The places are sorted, so the backdrop is an unbroken run at the front, within the
        // lowest sort order.
        if (place.Order != mPlaces.front().Order || place.Queue > RenderQueue::LastBackdrop) break;
        backdrop.push_back(mCalls[place.Call]);
    }
    if (!backdrop.empty()) mBackdropOrder = mPlaces.front().Order;
    mPlaces.erase(mPlaces.begin(), mPlaces.begin() + std::ssize(backdrop));
    return backdrop;
}

void DrawList::Draw(bool staleDepth) const {
    std::optional<int> orderInDepth = mBackdropOrder;
    for (const Place& place : mPlaces) {
        const DrawCall& call = mCalls[place.Call];
        if (call.Look->Depth != DepthMode::Off) {
            // Each sort order starts on fresh depth, so a higher one covers a lower one whatever
            // the distance. Orders 0, 0, 1 clear once, before the third draw.
            if (orderInDepth ? orderInDepth != place.Order : staleDepth) Graphics::Clear(std::nullopt);
            orderInDepth = place.Order;
        }
        Guarded("Draw", [&] { Graphics::Draw(call); });
    }
}

} // namespace Flint

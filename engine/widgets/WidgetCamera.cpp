/*
 * Sorts the canvas into numbered draws just before a frame is rendered. The walk below the root is
 * cut into runs of widgets, a pooled batch shows each run, and renderers without a sort order take
 * the even number where they stand. After rendering those numbers are taken back, while the
 * batches keep theirs.
 */
#include "engine/widgets/WidgetCamera.h"

#include "engine/scene/BehaviourType.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetBatch.h"
#include "engine/widgets/paint/Atlas.h"
#include "engine/widgets/touch/TouchRouter.h"

namespace Flint {

FLINT_REGISTER(WidgetCamera);

Ref<WidgetCamera> WidgetCamera::Current() {
    return TouchRouter::Get().mCamera;
}

void WidgetCamera::OnCreate() {
    TouchRouter::Get().mCamera = this;
    const Ref<Camera> camera = Object().Get<Camera>();
    camera->Orthographic = true;
    camera->OrthographicSize = Canvas::Size().y / 2;
}

// The camera stands at the canvas's centre, so half a canvas back lies the corner of screen point
// zero.
Vec2 WidgetCamera::ToWorld(Vec2 screenPoint) const {
    return Vec2(Object().Position()) - Canvas::Size() / 2.f + screenPoint / Canvas::PixelsPerUnit();
}

Vec2 WidgetCamera::ToScreen(Vec2 world) const {
    return (world - ToWorld({})) * Canvas::PixelsPerUnit();
}

void WidgetCamera::OnPreRender() {
    Atlas& atlas = Atlas::Shared();
    atlas.Trim();
    // A page that grows to take a new picture moves the texture coordinates of the batches built before it.
    for (int generation = -1; generation != atlas.Generation();) {
        generation = atlas.Generation();
        // BuildBatches passes over renderers that have a sort order, so another pass must first
        // take back the numbers of the last.
        ForgetSortOrders();
        BuildBatches();
    }
}

void WidgetCamera::BuildBatches() {
    const Vec3 pixelOrigin(ToWorld({}), Root().Position().z);
    size_t used = 0;
    std::vector<WidgetOrder::Entry> run;
    mRebuiltBatches = 0;

    // Batch n sorts at 2n + 1; the models between two batches share the even number between them, and a depth buffer.
    const auto finishRun = [&] {
        if (run.empty()) return;
        mRebuiltBatches += Batch(used++).Show(run, pixelOrigin);
        run.clear();
    };
    // Two widgets, a model and a third widget give batch 0 at 1, the model at 2 and batch 1 at 3.
    for (const WidgetOrder::Entry& entry : WidgetOrder::Of(Root())) {
        if (dynamic_cast<Widget*>(entry.Item)) {
            if (!run.empty() && run.back().OwningPanel != entry.OwningPanel) finishRun();
            run.push_back(entry);
        } else if (auto* renderer = dynamic_cast<Renderer*>(entry.Item); renderer && !renderer->SortOrder) {
            finishRun();
            renderer->SortOrder = int(2 * used);
            mSorted.emplace_back(renderer);
        }
    }
    finishRun();
    // Batches left over get an empty run in place of their old one.
    while (used < mBatches.size())
        Batch(used++).Show({}, pixelOrigin);
}

float WidgetCamera::DrawnPixels() const {
    float pixels = 0;
    for (const Ref<WidgetBatch>& batch : mBatches)
        pixels += batch->DrawnPixels();
    return pixels;
}

void WidgetCamera::OnPostRender() {
    ForgetSortOrders();
}

void WidgetCamera::ForgetSortOrders() {
    for (const Ref<Renderer>& renderer : std::exchange(mSorted, {})) {
        if (renderer) renderer->SortOrder.reset();
    }
}

WidgetBatch& WidgetCamera::Batch(size_t index) {
    // Batches sit below the root themselves; having a sort order from the start keeps the walk
    // from numbering them as models.
    if (index == mBatches.size()) mBatches.emplace_back(Object().Add<WidgetBatch>())->SortOrder = int(2 * index + 1);
    return *mBatches[index];
}

} // namespace Flint

#pragma once

#include "engine/render/Camera.h"
#include "engine/widgets/Canvas.h"

namespace Flint {

class Renderer;
class WidgetBatch;

/// Makes the camera on its object show the canvas: all widgets below that object's parent, with the models and
/// particles that stand among them, each drawn at its place in the hierarchy. A scene has one.
class WidgetCamera : public Behaviour, public CameraListener {
public:
    static Ref<WidgetCamera> Current();

    SceneObject& Root() const { return *Object().Parent(); }
    Vec2 ToWorld(Vec2 screenPoint) const;
    Vec2 ToScreen(Vec2 world) const;

    /// How many batches the last drawn frame had to build again.
    int RebuiltBatches() const { return mRebuiltBatches; }
    /// The screen pixels that the last drawn frame's widgets covered, each as often as it was drawn.
    float DrawnPixels() const;

protected:
    void OnCreate() override;
    void OnPreRender() override;
    void OnPostRender() override;

private:
    void BuildBatches();
    void ForgetSortOrders();
    WidgetBatch& Batch(size_t index);

    std::vector<Ref<WidgetBatch>> mBatches;
    /// Renderers that were given a sort order for this frame. Pooled ones may be back in the world by the next.
    std::vector<Ref<Renderer>> mSorted;
    int mRebuiltBatches = 0;

    FLINT_BEHAVIOUR(WidgetCamera, Behaviour)
};

} // namespace Flint

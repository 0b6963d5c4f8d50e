#pragma once

#include "engine/host/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"

#include <map>

namespace Flint {

class TouchArea;
class WidgetCamera;

/// Turns the frame's touches and wheel turns into the messages of `TouchListener`, before any behaviour updates.
class TouchRouter : public SceneSystem {
public:
    /// Canvas units that a finger moves before it drags.
    static constexpr float DragThreshold = 12;
    static constexpr float DoubleClickSeconds = 0.35f;

    static TouchRouter& Get();

    /// The area that a touch there would go to.
    Ref<TouchArea> AreaAt(Vec2 screenPoint) const;
    /// In screen pixels: the touch whose message is being sent, or else the last one.
    Vec2 TouchPosition() const { return mPosition; }

private:
    friend class WidgetCamera;

    struct Finger {
        Vec2 Start;
        /// Empty once the drag has gone to another object.
        Ref<SceneObject> Pressed;
        Ref<SceneObject> Dragged;
        bool HasMoved = false;
    };

    void OnInput() override;
    void Press(const Touch& touch);
    void Move(Finger& finger, const Touch& touch);
    void Lift(const Finger& finger, const Touch& touch);
    void Click(const Ref<SceneObject>& object);
    Ref<SceneObject> ObjectAt(Vec2 screenPoint) const;

    Ref<WidgetCamera> mCamera;
    std::map<int, Finger> mFingers;
    Vec2 mPosition;
    Ref<SceneObject> mLastClicked;
    float mLastClickTime = 0;
};

} // namespace Flint

#pragma once

#include "engine/core/Content.h"
#include "engine/host/Input.h"
#include "engine/host/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/WidgetCamera.h"

#include <gtest/gtest.h>

namespace Flint {

/// A scene with a canvas on black, touched in canvas units.
class CanvasTest : public testing::Test {
protected:
    ~CanvasTest() override {
        Screen::Set(1280, 720);
        Input::Reset();
    }

    /// Puts the inside of an <object> on the canvas.
    void Show(std::string_view xml) {
        Content::Add("templates/Fixture.xml", fmt::format("<object>{}</object>", xml));
        mRoot = Templates::Instantiate("Fixture");
        Templates::Instantiate("Kit/Camera", mRoot);
        mScene.Step();
    }

    void Finger(TouchPhase phase, Vec2 at, int finger = 0) {
        Input::PostTouch(finger, phase, WidgetCamera::Current()->ToScreen(at));
        mScene.Step();
    }

    void Tap(Vec2 at) {
        Finger(TouchPhase::Began, at);
        Finger(TouchPhase::Ended, at);
    }

    /// A finger that rests before it lifts leaves no momentum.
    void Drag(Vec2 from, Vec2 to, float rest = 0.5f) {
        constexpr int Steps = 5;
        Finger(TouchPhase::Began, from);
        for (int step = 1; step <= Steps; ++step)
            Finger(TouchPhase::Moved, glm::mix(from, to, float(step) / Steps));
        mScene.StepFor(rest);
        Finger(TouchPhase::Ended, to);
    }

    Scene mScene;
    Ref<SceneObject> mRoot;
};

} // namespace Flint

#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace Vorlane {

class VorPlayer;

/// On a hero of the carousel: the further back he stands, the smaller he is, since the UI's camera has no perspective,
/// and the deeper he sinks into the night.
class RotateScaler : public Flint::Behaviour {
public:
    static constexpr float MinScale = 0.6f;

protected:
    void OnCreate() override { mBaseScale = Object().LocalScale(); }
    void OnLateUpdate() override;

private:
    Flint::Vec3 mBaseScale;
    std::optional<Flint::Vec3> mLastPosition;
};

/// On a hero in a sliding row: he shrinks, rises and greys as he leaves the middle of the view, and then is hidden.
class SlideScaler : public Flint::Behaviour {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Flint::Ref<VorPlayer> mPlayer;
    Flint::Vec3 mBaseScale;
    std::optional<Flint::Vec3> mLastPosition;

    FLINT_BEHAVIOUR(SlideScaler, Flint::Behaviour)
};

} // namespace Vorlane

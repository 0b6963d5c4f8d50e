#pragma once

#include "engine/scene/Behaviour.h"

namespace Flint {

class Button;

/// A screen that a service lays over the game, from a template of the game's. The back key and its close button end it.
class ServiceScreen : public Behaviour {
public:
    /// Makes such a screen and answers its object.
    using Opener = std::function<Ref<SceneObject>()>;

    /// While one is, the back key is not the game's.
    static bool IsAnyOpen() { return gOpenCount > 0; }

    Ref<Button> CloseButton;
    Event<> Closed;

    void Close();

protected:
    void OnCreate() override;
    void OnEnable() override { ++gOpenCount; }
    void OnDisable() override { --gOpenCount; }
    void OnLateUpdate() override;

private:
    static inline int gOpenCount = 0;

    FLINT_BEHAVIOUR(ServiceScreen, Behaviour, CloseButton)
};

} // namespace Flint

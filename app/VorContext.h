#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// The game's entry point, on an object of the first scene. Created, it starts everything; after that it hands the back
/// key to the UI, and hosts the routines that must outlive any screen.
class VorContext : public Flint::Behaviour {
public:
    /// Fills the current scene with the cameras, the root of the widgets and the context, and so starts the game.
    static void LoadFirstScene();

private:
    void OnCreate() override;
    void OnUpdate() override;

    FLINT_BEHAVIOUR(VorContext, Flint::Behaviour)
};

struct StaticAssert {
    static constexpr bool Assert() { return true; }
};

} // namespace Vorlane

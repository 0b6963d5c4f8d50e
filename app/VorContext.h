#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// The game's entry point, on an object of the first scene. Created, it starts everything; after that it hands the back
/// key to the UI, and hosts the routines that must outlive any screen.
class VorContext : public Behaviour {
private:
    void OnCreate() override;
    void OnUpdate() override;

    FLINT_BEHAVIOUR(VorContext, Behaviour)
};

struct StaticAssert {
    static constexpr bool Assert() { return true; }
};

} // namespace Vorlane

#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/VorAudioAsset.h"
#include "stage/player/VorPlayerAnim.h"

namespace Vorlane {

/// A bench for a scene that holds a hero and nothing of the running game: each touch plays the bullet's cut-scene. No
/// scene of the game has one.
class VorSceneTest : public Flint::Behaviour {
private:
    void OnCreate() override;
    void OnUpdate() override;

    Flint::Ref<VorPlayer> player;
    std::optional<VorPlayerAnim> playerAnim;
    VorAudioAsset sound;

    FLINT_BEHAVIOUR(VorSceneTest, Flint::Behaviour)
};

/// A mark for an object of such a scene; it does nothing.
class TestRotator : public Flint::Behaviour {
    FLINT_BEHAVIOUR(TestRotator, Flint::Behaviour)
};

/// Tells an editor which bone and rotation a vector belongs to. The game never reads it.
struct VectorWidgetAttribute {
    std::string BoneName;
    std::string RotName;
};

} // namespace Vorlane

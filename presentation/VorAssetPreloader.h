#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/VorAudioAsset.h"

namespace Vorlane {

/// Has the sounds of the lobby and the first stages made ahead of their first play, and the shaders ahead of their
/// first draw, one at a time, and then removes itself.
class VorAssetPreloader : public Flint::Behaviour {
public:
    static void Preload();
    static std::vector<VorAudioAsset> GetAudioList();

private:
    void OnStart() override { StartRoutine(Run()); }
    Flint::Routine Run();
};

} // namespace Vorlane

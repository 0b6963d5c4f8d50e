#pragma once

#include "presentation/audio/VorAudioAsset.h"

namespace Vorlane {

/// One piece of music, or another long sound, that its owner starts, fades and stops. It plays on when the owner
/// drops it. Made from a sound that does not exist, it throws.
class BgmAudio {
public:
    explicit BgmAudio(std::string_view resourcePath) : BgmAudio(VorAudioAsset::Load(resourcePath)) {}
    explicit BgmAudio(VorAudioAsset sound);

    /// From the beginning; nothing while the player has switched music off.
    void Start();
    void Stop();
    void Fade(float duration, float targetVolume);
    void FadeAndStop(float duration);

private:
    VorAudioAsset mSound;
    std::shared_ptr<Flint::Voice> mInst;
};

} // namespace Vorlane

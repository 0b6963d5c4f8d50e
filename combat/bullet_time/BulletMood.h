#pragma once

#include "app/Vor.h"
#include "presentation/audio/BgmAudio.h"

namespace Vorlane {

/// How slow motion looks and sounds, for bullet time and the timed actions alike: the muffled mix, the burning eyes,
/// the wave over the screen and the heartbeat in place of the music. Its owner takes it through the three steps.
class BulletMood {
public:
    /// How long the cut-in between Announce and Plunge lasts.
    static constexpr float CutInSeconds = 1.5f;
    static constexpr float MusicFadeOutSeconds = 1;
    static constexpr float MusicReturnSeconds = 2;

    explicit BulletMood(VorStage& stage) : mStage(stage) {}

    void Announce();
    void Plunge();
    void FadeHeartbeat() { mBulletBgm.FadeAndStop(MusicFadeOutSeconds); }
    /// Also undoes an announcement that no plunge followed.
    void Lift(float closeWaveAfter);

private:
    VorStage& mStage;
    BgmAudio mBulletBgm{"Bullet/Sound_Heartbeat"};
};

} // namespace Vorlane

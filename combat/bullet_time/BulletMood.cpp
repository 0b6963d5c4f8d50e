/*
 * Takes sound, music and screen into slow motion in two steps, Announce and Plunge, and back out
 * in a third, Lift. Whatever the first two leave switched on, Lift switches off, so an effect
 * added to them needs its counterpart there.
 */
#include "combat/bullet_time/BulletMood.h"

#include "combat/bullet_time/VorBulletTimeCamera.h"
#include "combat/bullet_time/VorBulletTimePP.h"
#include "presentation/audio/VorSound.h"
#include "stage/VorStage.h"
#include "stage/camera/VorStageCamera.h"
#include "stage/player/VorPlayer.h"

namespace Vorlane {
namespace {

void SlowSound(bool slow) {
    constexpr float MixerFadeSeconds = 0.5f;
    VorSound::ChangeMixerSnapshot(slow ? VorSound::BulletTimeSnapshot : VorSound::DefaultSnapshot, MixerFadeSeconds);
    VorSound::UseBulletSound = slow;
}

} // namespace

void BulletMood::Announce() {
    SlowSound(true);
    VorAudioAsset::Play("Bullet/Sound_BulletStart");
    mStage.Player()->EnableEyeGlow(true);
}

void BulletMood::Plunge() {
    // The jolt comes as the wave reaches the edges of the screen.
    constexpr float JoltPower = 0.3f, JoltSeconds = 0.3f, JoltDelay = 0.6f;
    Vor::Camera->PostProcess()->Open();
    Vor::Camera->MainBulletCamera().ShakeCamera(JoltPower, JoltSeconds, JoltDelay);
    VorAudioAsset::Play("Bullet/Sound_BulletEnter");
    // Faded to silence and not stopped, so that Lift only has to bring the volume back.
    mStage.Bgm().Fade(MusicFadeOutSeconds, 0);
    mBulletBgm.Start();
}

void BulletMood::Lift(float closeWaveAfter) {
    // Neither earlier step changes this speed, but Lift resets it all the same.
    mStage.Player()->Anim().SetSpeed(1);
    mStage.Player()->EnableEyeGlow(false);
    mBulletBgm.Stop();
    mStage.Bgm().Fade(MusicReturnSeconds, 1);
    Vor::Camera->PostProcess()->Close(closeWaveAfter);
    SlowSound(false);
}

} // namespace Vorlane

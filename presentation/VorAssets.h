#pragma once

#include "app/Vor.h"
#include "engine/core/Curve.h"
#include "engine/core/TextAsset.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/VorAudioAsset.h"

namespace Flint {
class AudioMixer;
class Material;
} // namespace Flint

namespace Vorlane {

/// The curves, sounds and texts that many parts of the game share. The first scene's template fills it, and
/// Vor::Assets holds it for the whole run.
class VorAssets : public Behaviour {
public:
    Curve FinishSlowTime = Curve::Linear(0, 0, 1, 1);
    Curve DespawnAlpha = Curve::EaseInOut(0, 0, 1, 1);
    Curve PartDestoryHeight = Curve::Linear(0, 0, 1, 1);
    Curve PartDespawnAlpha = Curve::Linear(0, 0, 1, 1);
    Curve StageViewScroll = Curve::Linear(0, 0, 1, 1);
    Curve BulletNoticeSlide = Curve::Linear(0, 0, 1, 1);
    Curve BulletShotRhythm = Curve::Linear(0, 1, 1, 2);
    Curve DodgeBlink = Curve::Linear(0, 0, 1, 1);
    Curve DodgeShake = Curve::Linear(0, 0, 1, 1);

    std::shared_ptr<Material> TransparentMeshMat;
    std::shared_ptr<Flint::AudioMixer> AudioMixer;

    TextAsset FobbidenWords;
    TextAsset TermsOfUse;
    /// The few texts that are needed before the first login.
    TextAsset LeanStringTable;

    /// Open or confirm.
    VorAudioAsset UISound1;
    /// Close or switch off.
    VorAudioAsset UISound2;
    VorAudioAsset BuzzSound;
    VorAudioAsset StageStart;

private:
    void OnStart() override;

    FLINT_BEHAVIOUR(VorAssets, Behaviour, FinishSlowTime, DespawnAlpha, PartDestoryHeight, PartDespawnAlpha,
                    StageViewScroll, BulletNoticeSlide, BulletShotRhythm, DodgeBlink, DodgeShake, TransparentMeshMat,
                    AudioMixer, FobbidenWords, TermsOfUse, LeanStringTable, UISound1, UISound2, BuzzSound, StageStart)
};

} // namespace Vorlane

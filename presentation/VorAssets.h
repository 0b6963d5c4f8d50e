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
class VorAssets : public Flint::Behaviour {
public:
    Flint::Curve FinishSlowTime = Flint::Curve::Linear(0, 0, 1, 1);
    Flint::Curve DespawnAlpha = Flint::Curve::EaseInOut(0, 0, 1, 1);
    Flint::Curve PartDestoryHeight = Flint::Curve::Linear(0, 0, 1, 1);
    Flint::Curve PartDespawnAlpha = Flint::Curve::Linear(0, 0, 1, 1);
    Flint::Curve StageViewScroll = Flint::Curve::Linear(0, 0, 1, 1);
    Flint::Curve BulletNoticeSlide = Flint::Curve::Linear(0, 0, 1, 1);
    Flint::Curve BulletShotRhythm = Flint::Curve::Linear(0, 1, 1, 2);
    Flint::Curve DodgeBlink = Flint::Curve::Linear(0, 0, 1, 1);
    Flint::Curve DodgeShake = Flint::Curve::Linear(0, 0, 1, 1);

    std::shared_ptr<Flint::Material> TransparentMeshMat;
    std::shared_ptr<Flint::AudioMixer> AudioMixer;

    Flint::TextAsset FobbidenWords;
    Flint::TextAsset TermsOfUse;
    /// The few texts that are needed before the first login.
    Flint::TextAsset LeanStringTable;

    /// Open or confirm.
    VorAudioAsset UISound1;
    /// Close or switch off.
    VorAudioAsset UISound2;
    VorAudioAsset BuzzSound;
    VorAudioAsset StageStart;

private:
    void OnStart() override;

    FLINT_BEHAVIOUR(VorAssets, Flint::Behaviour, FinishSlowTime, DespawnAlpha, PartDestoryHeight, PartDespawnAlpha,
                    StageViewScroll, BulletNoticeSlide, BulletShotRhythm, DodgeBlink, DodgeShake, TransparentMeshMat,
                    AudioMixer, FobbidenWords, TermsOfUse, LeanStringTable, UISound1, UISound2, BuzzSound, StageStart)
};

} // namespace Vorlane

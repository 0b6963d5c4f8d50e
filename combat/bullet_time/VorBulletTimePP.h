#pragma once

#include "app/Vor.h"
#include "engine/render/Camera.h"

namespace Flint {
class Material;
}

namespace Vorlane {

/// The look of slow motion: a wave that opens from the middle of the screen, and behind it a tinted, grainy picture
/// that smears towards its edges. While it is on, the stage cameras draw into its texture, and it puts the result on
/// the screen when the blind camera on its own object has its turn.
class VorBulletTimePP : public Flint::Behaviour, public Flint::CameraListener {
public:
    /// The open wave's radius for the shader, for which the screen's corners are 0.71 from its middle.
    static constexpr float MaxRadius = 0.8f;
    static constexpr float OpenDuration = 0.8f;

    std::shared_ptr<Flint::Material> Effect;
    /// From 0, closed, to 1, open. The amounts below also run from 0 to 1.
    float WaveRadius = 0;
    float BlurAmount = 0.8f;
    float NoiseAmount = 0.5f;
    float NoiseSize = 0.5f;
    Flint::Color ColorTint{1, 1, 1.1f, 1};
    float FlowAmount = 0.5f;
    float WaveThickness = 0.6f;

    void Init(std::vector<Flint::Ref<Flint::Camera>> renderCameras);
    void SetEnable(bool value);
    void SetCinemaCamera(Flint::Camera& cam) const;

    void Open();
    /// The wave closes from fully open, and then the effect switches itself off.
    void Close(float delay);
    void Flash() { mFlashTime = Flint::Time::Now(); }

private:
    void OnUpdate() override;
    void OnPostRender() override;

    void StartWave(float radius, float direction);
    /// From 1 at a flash down to 0.
    float FlashTint() const;
    /// The pixels that the effect changes, when that is less than the whole screen: while the wave opens or closes
    /// and no flash is on, those within its front.
    std::optional<Flint::Rect> ChangedPixels() const;
    void UpdateMaterial();

    std::shared_ptr<Flint::Material> mEffectInst;
    float mWaveSpeed = 0;
    std::optional<float> mFlashTime;
    std::shared_ptr<Flint::RenderTexture> mPrevScene;
    std::shared_ptr<Flint::RenderTexture> mSourceTexture;
    std::shared_ptr<Flint::RenderTexture> mDestTexture;
    /// Whether mPrevScene holds the effect's last picture, and not a texture given back while the effect was off.
    bool mPrevSceneHeld = false;
    std::vector<Flint::Ref<Flint::Camera>> mRenderCameras;

    FLINT_BEHAVIOUR(VorBulletTimePP, Flint::Behaviour, Effect, WaveRadius, BlurAmount, NoiseAmount, NoiseSize,
                    ColorTint, FlowAmount, WaveThickness)
};

} // namespace Vorlane

#include "combat/bullet_time/VorBulletTimePP.h"

#include "engine/host/Screen.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/BehaviourType.h"
#include "foundation/KMath.h"
#include "foundation/KRandom.h"
#include "foundation/engine/KSceneExtenstion.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

FLINT_REGISTER(VorBulletTimePP);

void VorBulletTimePP::Init(std::vector<Ref<Camera>> renderCameras) {
    const glm::ivec2 size = Screen::Size();
    const auto halved = [](int side) { return KMath::Align(KMath::Round(side * 0.5f), 4); };
    mPrevScene = std::make_shared<RenderTexture>(halved(size.x), halved(size.y));
    // The screen's own textures are free for this: the scene is drawn into the one, and the effect's picture, which
    // takes the place of the smoothed frame, into the other.
    mSourceTexture = Display::Target();
    mDestTexture = Display::Shown();
    mEffectInst = Effect->Copy();
    mEffectInst->SetTexture("PrevTexture", mPrevScene);
    mRenderCameras = std::move(renderCameras);
    SetEnable(false);
}

void VorBulletTimePP::SetEnable(bool value) {
    SetEnabled(value);
    Object().SetActive(value);
    for (const Ref<Camera>& camera : mRenderCameras)
        camera->Target = value ? mSourceTexture : nullptr;
    // Slow motion is rare, and its last frame is a megabyte.
    if (value) return;
    mPrevScene->Release();
    mPrevSceneHeld = false;
}

void VorBulletTimePP::SetCinemaCamera(Camera& cam) const {
    cam.Target = Object().ActiveSelf() ? mSourceTexture : nullptr;
}

void VorBulletTimePP::Open() {
    // A closing that is still waiting belongs to the last slow motion.
    StopAllRoutines();
    StartWave(0, 1);
    SetEnable(true);
}

void VorBulletTimePP::Close(float delay) {
    if (!Object().ActiveInHierarchy()) return StartWave(1, -1);
    KExtenstion::DelayedCall(this, delay, Bind(this, &VorBulletTimePP::StartWave, 1.f, -1.f));
}

void VorBulletTimePP::StartWave(float radius, float direction) {
    WaveRadius = radius;
    mWaveSpeed = direction / OpenDuration;
    UpdateMaterial();
}

void VorBulletTimePP::OnUpdate() {
    WaveRadius = KMath::Saturate(WaveRadius + Time::Delta() * mWaveSpeed);
    UpdateMaterial();
    if (WaveRadius == 0 && mWaveSpeed < 0) SetEnable(false);
}

float VorBulletTimePP::FlashTint() const {
    constexpr float DecayPerSecond = 3;
    return mFlashTime ? KMath::Saturate(1 - (Time::Now() - *mFlashTime) * DecayPerSecond) : 0;
}

std::optional<Rect> VorBulletTimePP::ChangedPixels() const {
    if (WaveRadius >= 1 || FlashTint() > 0) return std::nullopt;
    // Beyond the front the shader leaves the scene as it is. Its radius is about 0.707 at the screen's corners, and
    // the square here is a little larger than it needs to be.
    constexpr float CornerRadius = 0.7f;
    constexpr float SparePixels = 2;
    const Vec2 screen = Screen::Size();
    const float front = WaveRadius * MaxRadius * glm::length(screen) / (2 * CornerRadius) + SparePixels;
    const Vec2 min = glm::max(screen * 0.5f - front, Vec2(0));
    const Vec2 max = glm::min(screen * 0.5f + front, screen);
    if (min == Vec2(0) && max == screen) return std::nullopt;
    return Rect::FromCorners(glm::floor(min), glm::ceil(max));
}

/// Part of the update and not of the drawing, so that the game's random numbers do not depend on what is drawn.
void VorBulletTimePP::UpdateMaterial() {
    using KMath::Lerp;
    mEffectInst->SetKeyword("BULLET_WAVE", WaveRadius < 1);
    mEffectInst->SetVector("Param", {WaveRadius * MaxRadius, Lerp(0.5f, 0, BlurAmount), Lerp(10, 1, NoiseSize),
                                     Lerp(0, 0.5f, NoiseAmount)});
    mEffectInst->SetVector("Param2", {KRandom::RandFloat(), KRandom::RandFloat(), Lerp(0.001f, 0.005f, FlowAmount),
                                      1 / Lerp(0.01f, 0.4f, WaveThickness)});
}

void VorBulletTimePP::OnPostRender() {
    constexpr Color Glare{8, 8, 8};
    constexpr float GlareCover = 1.5f;
    mEffectInst->SetColor("ColorTint", Mix(ColorTint, Glare, FlashTint()).WithAlpha(GlareCover * FlashTint()));

    // The first picture has no last one to feed back, and one from an earlier slow motion would haunt it. Steps that
    // were not drawn are no gap: the last picture drawn is the one the screen still shows.
    if (!std::exchange(mPrevSceneHeld, true)) Graphics::Copy(mSourceTexture, mPrevScene);
    // The effect's picture takes the place of the smoothed frame, and where the window shows it as it is it goes
    // there at once: the widgets follow it wherever it went.
    if (!Display::ContinueInWindow()) {
        mDestTexture->DiscardContents();
        Display::ContinueOn(mDestTexture);
    }
    // A software renderer shades every pixel that the effect covers, at twenty times the cost of copying it.
    const std::optional<Rect> changed = ChangedPixels();
    Graphics::SetTarget(nullptr);
    if (changed) Graphics::CopyPixels(*mSourceTexture);
    Graphics::Cover(mSourceTexture, *mEffectInst, changed);
    mSourceTexture->DiscardContents();
    mPrevScene->DiscardContents();
    Display::CopyScreen(*mPrevScene);
}

} // namespace Vorlane

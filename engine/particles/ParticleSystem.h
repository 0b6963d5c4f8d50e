#pragma once

#include "engine/particles/Particle.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Flint {

/// Throws, ages and draws the particles of one emitter, in one draw call. An effect is a tree of these, steered through
/// the one at its root. It starts over whenever it is enabled. Its chance is its own, so that effects never disturb the
/// game's random numbers.
class ParticleSystem : public Renderer, public Emitter {
public:
    /// Takes the place of the material's main texture.
    std::shared_ptr<Texture> Picture;
    bool PlayOnEnable = true;
    /// How fast this system's time runs; below 0 it stands still.
    float PlaybackSpeed = 1;

    /// Drops all particles and plays from time 0.
    void Restart(bool withChildren = true);
    /// Throws no more; the particles that are out live on.
    void Stop(bool withChildren = true);
    /// Sets the speed of this system and of the active ones below it.
    void SetPlaybackSpeed(float speed);

    /// Whether it still throws or has particles out.
    bool IsPlaying() const { return mEmitting || !mParticles.empty(); }
    const std::vector<Particle>& Particles() const { return mParticles; }

    void Submit(const Camera& camera, std::vector<DrawCall>& calls) override;
    std::optional<RenderPass> Pass() const override { return RenderPass::Particles; }
    std::optional<Bounds> WorldBounds() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    std::vector<Ref<ParticleSystem>> Family(bool withChildren);
    void StartOver();
    void Advance(float seconds);
    void ThrowDue();
    void Throw(float age);
    Mat4 ModelMatrix() const;

    std::vector<Particle> mParticles;
    Mesh mMesh;
    std::minstd_rand mRandom;
    bool mEmitting = false;
    /// Since the delay ended.
    double mTime = 0;
    int64_t mBursts = 0;
    int64_t mStreamed = 0;

    BOOST_DESCRIBE_CLASS(ParticleSystem, (Renderer, Emitter), (Picture, PlayOnEnable, PlaybackSpeed), (), ())
};

} // namespace Flint

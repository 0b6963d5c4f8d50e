/*
 * Runs a clock for each system and compares how many particles are due by now with how many were
 * thrown, so the result doesn't hang on the frame rate. Each late update ages the particles,
 * throws the due ones and removes the expired. Submitting then builds quads that face the given
 * camera, in the space where the particles live.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/render/Camera.h"
#include "engine/scene/BehaviourType.h"

namespace Flint {
namespace {

/// Gives each run a different seed, in an order that is the same whenever the game is played the same.
std::minstd_rand::result_type NextSeed() {
    static std::mt19937 seeds;
    return seeds();
}

} // namespace

FLINT_REGISTER(ParticleSystem);

std::vector<Ref<ParticleSystem>> ParticleSystem::Family(bool withChildren) {
    return withChildren ? Object().GetAllInChildren<ParticleSystem>() : std::vector{Ref(this)};
}

void ParticleSystem::Restart(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren))
        system->StartOver();
}

void ParticleSystem::Stop(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren))
        system->mEmitting = false;
}

void ParticleSystem::SetPlaybackSpeed(float speed) {
    for (const Ref<ParticleSystem>& system : Family(/*withChildren=*/true))
        system->PlaybackSpeed = speed;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (PlayOnEnable) StartOver();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    mEmitting = false;
    mParticles.clear();
    mMesh = {};
}

void ParticleSystem::OnLateUpdate() {
    Advance(Time::Delta() * std::max(PlaybackSpeed, 0.f));
}

/// Nothing is thrown before the late update, because whoever starts an effect may still be about to place it.
void ParticleSystem::StartOver() {
    mParticles.clear();
    mRandom.seed(NextSeed());
    mEmitting = true;
    // Prewarming starts the clock one longest lifetime in, so the first update throws the whole
    // backlog at its proper ages; the delay then plays no part.
    mTime = Prewarm ? Lifetime.Max : -Delay;
    mBursts = 0;
    mStreamed = 0;
}

// Old particles age before new ones are thrown, because those are born with their right age and
// would otherwise age twice. Expiry comes last, so it also removes newborns that a long step has
// already outlived.
void ParticleSystem::Advance(float seconds) {
    for (Particle& particle : mParticles)
        particle.Age += seconds;
    mTime += seconds;
    if (mEmitting && mTime >= 0) ThrowDue();
    std::erase_if(mParticles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

void ParticleSystem::ThrowDue() {
    const bool repeats = Looping && Duration > 0;
    // The first burst is due at time 0. With a duration of 2 and the clock at 5, three are due, at
    // 0, 2 and 4, and the last one's particles start at age 1.
    const auto burstsDue = repeats ? static_cast<int64_t>(mTime / Duration) + 1 : 1;
    for (; mBursts < burstsDue; ++mBursts) {
        for (int i = 0; i < Burst; ++i)
            Throw(static_cast<float>(mTime - static_cast<double>(mBursts) * Duration));
    }

    const double streamTime = repeats ? mTime : std::min<double>(mTime, Duration);
    // At a rate of 10 and time 0.25, particles 0, 1 and 2 are due, with ages 0.25, 0.15 and 0.05.
    // A rate of 0 never enters the loop, so nothing is divided by it.
    while (static_cast<double>(mStreamed) < streamTime * Rate)
        Throw(static_cast<float>(mTime - static_cast<double>(mStreamed++) / Rate));
    // Decided after throwing, so the step that passes the end still throws what was due before it.
    mEmitting = repeats || mTime < Duration;
}

void ParticleSystem::Throw(float age) {
    Particle& particle = mParticles.emplace_back(*this, mRandom);
    particle.Age = age;
    // Done once at birth, so later movement of the object leaves the particle behind.
    if (WorldSpace) particle.Transform(Object().LocalToWorld());
}

Mat4 ParticleSystem::ModelMatrix() const {
    return WorldSpace ? Mat4(1) : Object().LocalToWorld();
}

void ParticleSystem::Submit(const Camera& camera, std::vector<DrawCall>& calls) {
    const Mat4 model = ModelMatrix();
    // A model matrix that flattens space has no inverse, which the next step needs.
    if (mParticles.empty() || !SharedMaterial() || glm::determinant(model) == 0) return;

    if (Picture) OwnMaterial().SetTexture(Property::MainTexture, Picture);

    // The columns of this inverse are the camera's axes and position in the particles' space;
    // normalizing takes out the object's scale.
    const Mat4 eye = glm::inverse(camera.ViewMatrix() * model);
    const Particle::View view{eye[3], Normalized(eye[0]), Normalized(eye[1]), Normalized(eye[2]), camera.Orthographic};
    MeshData& quads = mMesh.Edit();
    quads.Clear();
    for (const Particle& particle : mParticles)
        particle.AddQuad(*this, view, quads);
    calls.push_back({.Geometry = &mMesh, .Look = SharedMaterial().get(), .Model = model});
}

std::optional<Bounds> ParticleSystem::WorldBounds() {
    std::optional<Bounds> all;
    for (const Particle& particle : mParticles) {
        const Bounds box{particle.PositionNow(*this), Vec3(particle.Size * std::max(Shape.x, Shape.y))};
        all ? all->Encapsulate(box) : void(all = box);
    }
    return all ? std::optional(all->Transformed(ModelMatrix())) : std::nullopt;
}

} // namespace Flint

/*
 * Runs a gun's muzzle flash and spent shell from one countdown. EnqueMuzzleEffect starts it, and
 * OnUpdate plays the flash and throws the shell when it runs out. Both objects come from the pool
 * and carry their own timers, so they outlive the gun. What they still need from it is held so
 * that its end does no harm: a reference that is checked before use, and a shared time rate.
 */
#include "presentation/figure/VorGunMesh.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/Templates.h"
#include "foundation/KRandom.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/EmptyBehaviour.h"
#include "presentation/VorAssets.h"
#include "stage/VorObjectPool.h"
#include "stage/VorSceneData.h"
#include "ui/framework/VorUIUtil.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

FLINT_REGISTER(VorGunMesh);

namespace {

constexpr float LobbyScale = 200;
const Vec3 LobbyAngles{-90, 180, 0};
// Turns +y onto the gun's +x, where the barrel points.
const Vec3 MuzzleAngles{0, 0, -90};

// Stands in for a delay of zero or less, since 0 in mMuzzleDelay means that nothing is queued.
constexpr float ShortestDelay = 0.001f;
constexpr float FlashTime = 0.5f;

constexpr float ShellFlightTime = 0.4f;
constexpr float LeastSpread = 0.1f, MostSpread = 0.3f;
constexpr float LeastThrow = 0.5f, MostThrow = 0.7f;
constexpr float DropWithoutOwner = 1;
/// The higher, the later in its flight a shell fades.
constexpr float ShellFadePower = 5;

void PutAway(const Ref<SceneObject>& flash) {
    // A flash that is already back in the pool is left alone, so that it is not released twice.
    if (!Vor::ObjectPool->IsAcquired(flash)) return;
    flash->Get<ParticleSystem>()->Stop();
    Vor::ObjectPool->Release(flash);
}

} // namespace

Ref<VorGunMesh> VorGunMesh::Create(std::string_view assetName, const Ref<Behaviour>& owner) {
    const Ref<VorGunMesh> gun = Templates::Instantiate(fmt::format("Gun/{}", assetName))->Get<VorGunMesh>();
    gun->mOwner = owner;
    return gun;
}

void VorGunMesh::InitForLobby(const Ref<SceneObject>& parent, Vec3 pos) {
    Object().SetParent(parent);
    Object().SetLocalPosition(pos);
    Object().SetLocalScale(Vec3(LobbyScale));
    Object().SetLocalEuler(LobbyAngles);
    // Flashes and shells take this layer from the gun later, in LetLoose.
    VorUIUtil::SetLobbyLayer(Object());
}

void VorGunMesh::Delete() {
    if (mMeshes) mMeshes->Clear();
    Object().Destroy();
}

void VorGunMesh::OnDestroy() {
    // Shells that were frozen with the gun's time would hang in the air for good.
    *mTimeRate = 1;
}

// Made on the first call from the renderers active then; those switched on later need
// UpdateRendererList.
VorMeshHelper& VorGunMesh::MeshHelper() {
    return mMeshes ? *mMeshes : mMeshes.emplace(Object());
}

void VorGunMesh::GetMuzzleTransform(SceneObject& dest) const {
    dest.SetRotation(Object().Rotation() * Euler(MuzzleAngles));
    dest.SetPosition(Object().TransformPoint(MuzzleOffset));
}

void VorGunMesh::EnqueMuzzleEffect(float delayTime, bool hidePreviousMuzzle) {
    if (!MuzzleEffect) return;
    mMuzzleDelay = delayTime > 0 ? delayTime : ShortestDelay;
    if (hidePreviousMuzzle) HidePreviousMuzzle();
}

void VorGunMesh::ClearEnqueuedMuzzle() {
    mMuzzleDelay = 0;
    HidePreviousMuzzle();
}

void VorGunMesh::HidePreviousMuzzle() {
    // Switching it off ends its timer too, so it has to go back to the pool here.
    if (mPrevMuzzleObj) PutAway(std::exchange(mPrevMuzzleObj, nullptr));
}

void VorGunMesh::OnUpdate() {
    if (mMuzzleDelay <= 0) return;
    // The delay runs in the gun's own time: at a rate of 0.5, a delay of 0.1 takes 0.2 seconds,
    // and at 0 the shot waits.
    mMuzzleDelay -= Time::Delta() * *mTimeRate;
    if (mMuzzleDelay > 0) return;
    mMuzzleDelay = 0;
    PlayMuzzleEffect();
    if (!NoShell) ThrowShell();
}

// A pooled object can still have the layer of its last use, so it is given the gun's each time.
void VorGunMesh::LetLoose(SceneObject& pooled) const {
    VorSceneDataExt::SetTransient(pooled);
    pooled.SetLayerWithChildren(Object().Layer());
}

void VorGunMesh::PlayMuzzleEffect() {
    const Ref<SceneObject> flash = Vor::ObjectPool->AcquireFromPrefab(MuzzleEffect);
    LetLoose(*flash);
    GetMuzzleTransform(*flash);
    // In the lobby a gun is measured in canvas pixels, where a flash of its own size would not be seen.
    flash->SetLocalScale(Object().WorldScale());

    const Ref<ParticleSystem> particles = flash->Get<ParticleSystem>();
    KExtenstion::ForceStart(particles);
    // The rates multiply, so 2 and 0.5 give normal speed; they are read once, when the flash
    // starts.
    KExtenstion::SetPlaybackSpeed(particles, mMuzzleRate * *mTimeRate);
    mPrevMuzzleObj = flash;
    KExtenstion::DelayedCall(flash->GetOrAdd<EmptyBehaviour>(), FlashTime, [flash, self = Ref(this)] {
        // A newer flash may have taken the place of this one, and must stay known to
        // HidePreviousMuzzle.
        if (self && self->mPrevMuzzleObj == flash) self->mPrevMuzzleObj = nullptr;
        PutAway(flash);
    });
}

void VorGunMesh::ThrowShell() {
    const Ref<SceneObject> shell = Vor::ObjectPool->Acquire(VorObjectPool::Type::BulletShell);
    LetLoose(*shell);
    const Vec3 start = Object().Position(), barrel = Object().Right();
    shell->SetRotation(Object().Rotation());
    shell->SetPosition(start);

    const float side = KRandom::Test(0.5f) ? 1 : -1;
    const float spread = KRandom::RandFloat(LeastSpread, MostSpread);
    // Mostly sideways, to a random side, with a little forward along the barrel. For a level gun
    // the throws above give 0.5 to 0.7 sideways and 0.05 to 0.21 forward.
    const Vec3 direction = Normalized(glm::cross(barrel, Axis::Up)) * side + barrel * spread;
    const Vec3 travel = direction * KRandom::RandFloat(LeastThrow, MostThrow);
    const float ground = mOwner ? mOwner->Object().Position().y : start.y - DropWithoutOwner;

    const auto fly = [=, material = shell->GetInChildren<Renderer>()->SharedMaterial()](float f) {
        VorMeshHelper::SetAlpha(*material, 1 - std::pow(f, ShellFadePower));
        // The curve scales the drop: 1 is the height of the gun and 0 the ground. The upward part
        // of the travel is therefore not used.
        const float height = (start.y - ground) * Vor::Assets->PartDestoryHeight.Evaluate(f);
        shell->SetPosition({start.x + travel.x * f, ground + height, start.z + travel.z * f});
    };
    // The flight runs on the shell's own behaviour and holds the rate, not the gun, so it can
    // finish after the gun is destroyed.
    KExtenstion::FloatLerp(
        shell->GetOrAdd<EmptyBehaviour>(), 0, 1, ShellFlightTime, fly, [shell] { Vor::ObjectPool->Release(shell); },
        [rate = mTimeRate] { return *rate; });
}

} // namespace Vorlane

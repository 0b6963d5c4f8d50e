/*
 * Takes a civilian from the object pool and back to it. Acquire stores the data, the caller sets
 * SpawnIndex, and Init places the figure and starts its first clip. A bystander leaves through
 * Tick when its time is up, a hostage fades out through OnSaved, and a deadly hit runs Die. mDead
 * marks the hit at once; mFinished follows a frame later and ends the touch checks. Release clears
 * both for the next use.
 */
#include "combat/VorCivilian.h"

#include "engine/animation/Animator.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/Collider.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "foundation/engine/KSphereBounds.h"
#include "presentation/VorAssets.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"
#include "stage/spawning/VorSpawner.h"

using namespace Flint;
using namespace KestLib;
using namespace KestLib::Engine;

namespace Vorlane {

FLINT_REGISTER(VorCivilian);

Ref<VorCivilian> VorCivilian::Acquire(const Row<VorGameData::NpcDataT>& civilianData, bool isHostage) {
    Ref<VorCivilian> civilian = Vor::ObjectPool->Acquire(GetEnemyPoolType(*civilianData))->Get<VorCivilian>();
    civilian->mCivilianData = civilianData;
    civilian->mIsHostage = isHostage;
    return civilian;
}

VorObjectPool::Type VorCivilian::GetEnemyPoolType(const VorGameData::NpcDataT& civilianData) {
    using enum VorObjectPool::Type;
    // The Shoot difficulty uses target plates: NPC_Child gives Civilian_Target_Hard there and
    // Civilian_Hard elsewhere.
    const bool isPlate = civilianData.difficulty == StageDifficulty::Shoot;
    if (civilianData.id == "NPC_Girl") return isPlate ? Civilian_Target_Normal : Civilian_Normal;
    if (civilianData.id == "NPC_Child") return isPlate ? Civilian_Target_Hard : Civilian_Hard;
    return isPlate ? Civilian_Target_Easy : Civilian_Easy;
}

void VorCivilian::Init() {
    mDespawnTime = mCivilianData->despawnTime;
    mTouchBox = Object().GetInChildren<BoxCollider>();
    mSphereBounds = Object().Find<KSphereBounds>(mIsHostage ? "DetailedBounds" : "");
    mAnim = Object().GetInChildren<Animator>();
    // Placed before the clip starts, because PlayPlateAnim chooses by height.
    InitTransform(SpawnIndex);
    SpawnSound.PlayAt(Object());
    IsTargetPlate ? PlayPlateAnim("Target_Up", "Target_Up2") : PlayAnim("idle");
}

void VorCivilian::InitTransform(int index) {
    constexpr float AheadOfCaptor = 0.5f;
    const Vec3 spawnPoint = VorSceneData::GetSpawnPoint(index);
    // A hostage faces the player and stands half a unit nearer than the spawn point: 10 units away
    // becomes 9.5.
    const Vec3 facing = mIsHostage ? Normalized(Vor::Player->Position() - spawnPoint) : -Axis::Forward;
    Object().SetParent(VorSceneData::NpcContainer);
    Object().SetPosition(mIsHostage ? spawnPoint + facing * AheadOfCaptor : spawnPoint);
    Object().SetRotation(LookRotation(facing));
    Object().SetLocalScale(VorSceneData::GetSpawnScale(index));
}

void VorCivilian::PlayAnim(std::string_view animName) {
    mAnimState = mAnim->Play(animName);
    if (!mAnimState) return;
    mAnimState->Time = 0;
    // A clip started during slow motion takes the current rate.
    mAnimState->Speed = mTimeRate;
}

void VorCivilian::PlayPlateAnim(std::string_view standing, std::string_view hanging) {
    PlayAnim(Position().y > CeilingHeight ? hanging : standing);
}

void VorCivilian::Tick(float deltaTime) {
    // A hostage has no timer, and a body is left for Die to release.
    if (mDead || mIsHostage) return;
    mDespawnTime -= deltaTime;
    if (mDespawnTime <= 0) OnSaved();
}

void VorCivilian::OnSaved() {
    constexpr float FadeSeconds = 1;
    if (!mIsHostage) return Vor::Stage->Spawner().Despawn(*this);
    // Release puts the original materials back when the fade is over.
    Meshes().UseTransparentMaterials();
    KExtenstion::FloatLerp(
        this, 0, 1, FadeSeconds,
        [self = Ref(this)](float t) { self->Meshes().SetAlpha(Vor::Assets->DespawnAlpha.Evaluate(t)); },
        Bind(this, &VorCivilian::Release));
}

bool VorCivilian::OnDamage(int atk, bool exemptibleShot) {
    if (mDead || atk <= 0 || (mIsHostage && exemptibleShot)) return false;
    // Set here and not in Die, so a second hit in the same frame returns false.
    mDead = true;
    StartRoutine(Die(exemptibleShot));
    return true;
}

Routine VorCivilian::Die(bool covered) {
    constexpr float LyingSeconds = 3;
    // Through the frame of the hit CheckTouch can still find the body, while mDead already turns
    // further damage away.
    co_await NextFrame();
    mFinished = true;
    // Goes before the clips below, which start at mTimeRate, so that they begin at normal speed.
    SetTimeRate(1);
    // Only a bystander can be covered, as OnDamage refuses such a shot at a hostage.
    if (!covered) DeathSound.PlayAt(Object());
    if (IsTargetPlate) {
        PlayPlateAnim("Target_Down", "Target_Down2");
        VorAudioAsset::Play("ShootingGame/Sound_ShootingGame_Warning");
    } else {
        Object().LookAt(Vor::Player->Position());
        PlayAnim("dead");
        VorAudioAsset::Play("UI/Sound_UI_ETC_NPCKillWarning");
    }

    co_await Seconds(LyingSeconds);
    Release();
    Vor::Stage->SpawnList().SetDespawn(*this);
}

void VorCivilian::Release() {
    // Tests the member itself, because Meshes() would create the helper just to restore it.
    if (mMeshes) mMeshes->UseOriginalMaterials();
    mAnimState = nullptr;
    mFinished = mDead = false;
    mTimeRate = 1;
    Vor::ObjectPool->Release(Object());
}

void VorCivilian::SetTimeRate(float rate) {
    // Kept even when no clip is playing, for the next PlayAnim.
    mTimeRate = rate;
    if (mAnimState) mAnimState->Speed = rate;
}

void VorCivilian::SetPause(bool paused) {
    // By its speed, so that a clip that has ended is not started again on resuming.
    if (mAnimState) mAnimState->Speed = paused ? 0 : mTimeRate;
}

} // namespace Vorlane

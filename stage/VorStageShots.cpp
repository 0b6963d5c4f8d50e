// The half of VorStage that resolves shots and shows their effects.
#include "stage/VorStage.h"

#include "combat/VorCivilian.h"
#include "combat/bosses/VorBossEnemy.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "combat/enemies/VorEnemy.h"
#include "combat/timed_actions/VorTimeActionBase.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/figure/VorGunMesh.h"
#include "stage/VorObjectPool.h"
#include "stage/VorSceneData.h"
#include "stage/VorStageStat.h"
#include "stage/controls/VorDodge.h"
#include "stage/controls/VorSkillShot.h"
#include "stage/player/VorPlayer.h"
#include "stage/script/VorStagePhase.h"
#include "stage/spawning/VorSpawnList.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorHudUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using PoolType = VorObjectPool::Type;

/// Where on a standing figure effects show.
constexpr float ChestHeight = 1;
constexpr float ShotEffectSeconds = 0.5f;
constexpr float CoverEffectSeconds = 1;

// Slots 0 to 2 stand on the left and 3 to 5 on the right; a skill shot covers one side.
std::array<int, 3> SlotsOfSide(bool left) {
    return left ? std::array{0, 1, 2} : std::array{3, 4, 5};
}

Vec3 ChestAbove(Vec3 feet) {
    return feet + Axis::Up * ChestHeight;
}

// Falls back to the shared pooled effect when there is no gun or the gun brings none of its own.
Ref<SceneObject> AcquireHitEffectOf(const Ref<VorGunMesh>& gun) {
    if (gun && gun->HitEffect) return Vor::ObjectPool->AcquireFromPrefab(gun->HitEffect);
    return Vor::ObjectPool->Acquire(PoolType::Effect_HitEffect);
}

} // namespace

bool VorStage::NotShootable() const {
    return !IsPlaying() || mBulletTime->NotPlayable() || IsStartDelaying() || mPhase->NotPlayable() || IsPlayerStun() ||
           mDodge->IsDodging() || (mTimeAction && mTimeAction->NotShootable());
}

void VorStage::NormalAttack(int index, Vec2 screenPos) {
    NormalAttack(mSpawnList->GetSpawnedNpc(index), screenPos, /*skipAnim=*/false, PlayerAtk);
}

void VorStage::NormalAttack(const Ref<VorNpcBase>& npc, Vec2 screenPos, bool skipAnim, int atk) {
    if (NotShootable()) return;
    // While a lesson holds the stage, a shot passes only if the guide accepts its target, and a
    // miss is put to the same test.
    if (mFreezeByGuide && !Vor::UserGuide->IsGuideShootable(npc)) return;

    const Vec3 target = npc ? npc->Position() : TouchToFloor(screenPos);
    // The marker -1 is swapped for the hero's own attack: with a stat of 12, -1 fires for 12 and
    // 30 fires for 30.
    const bool covered = OnPlayerFire(npc, atk == PlayerAtk ? mPlayer->Stat().atk : atk, /*isSkillshot=*/false);
    PlayHitEffect(mHudUI->ScreenToViewport(screenPos), npc, /*playerHit=*/false);
    if (covered) {
        mMissShotCoverSound.Play();
    } else {
        PlayGunSound(mShotSound);
    }
    if (!skipAnim) mPlayer->Anim().Shoot(target);
    // Counts each shot that was let through, including misses and covered ones.
    ++mPlayLog.NormalShot;
}

void VorStage::SkillAttack(bool shootLeft) {
    if (NotShootable()) return;

    std::vector<Ref<VorNpcBase>> hit;
    for (const int slot : SlotsOfSide(shootLeft)) {
        const Ref<VorNpcBase> npc = mSpawnList->GetSpawnedNpc(slot);
        // An empty slot is passed over and, unlike a tap on nothing, costs no miss. Heroes with
        // npcNoSkillShot leave civilians unharmed.
        if (!npc || (mPlayer->Stat().npcNoSkillShot && npc.As<VorCivilian>())) continue;
        OnPlayerFire(npc, mPlayer->Stat().skillAtk, /*isSkillshot=*/true);
        hit.push_back(npc);
    }
    PlayGunSound(mSkillShotSound);
    // Damage to the whole side is settled before any effect plays; the references in the list keep
    // the targets reachable even if they were killed.
    for (const Ref<VorNpcBase>& npc : hit) {
        PlayHitEffect(mHudUI->WorldToViewport(npc->Position(), ChestHeight), npc, /*playerHit=*/false);
    }
    PlaySkillEffect(shootLeft, Vor::Account->GetPlayerAdvanceLevel("Skill_Atk"), mPlayer->Position());
    mPlayer->Anim().Skill(shootLeft);
    // One per use, however many were hit. This is the figure that a SkillShot goal measures.
    ++mPlayLog.SkillShot;
}

bool VorStage::OnPlayerFire(const Ref<VorNpcBase>& npc, int fireAtk, bool isSkillshot) {
    if (!npc) {
        const bool covered = IsShotCovered();
        if (!covered) mStageStat->OnShotMiss();
        return covered;
    }
    if (const auto civilian = npc.As<VorCivilian>()) return FireAtCivilian(*civilian, fireAtk);
    if (const auto enemy = npc.As<VorEnemy>()) FireAtEnemy(*enemy, fireAtk, isSkillshot);
    return false;
}

bool VorStage::IsShotCovered() {
    // The order matters: in shooting mode the hero is not asked for an exemption at all.
    return !mShootingMode && mPlayer->HaveExemptionForShot();
}

void VorStage::FireAtEnemy(VorEnemy& enemy, int fireAtk, bool isSkillshot) {
    constexpr int ArmourPiercing = 3;
    // Skill shots do triple damage to an APC: 40 becomes 120. Normal shots and other enemies get
    // the plain value.
    const bool pierces = isSkillshot && enemy.Data()->type == EnemyType::APC;
    if (enemy.OnDamage(pierces ? fireAtk * ArmourPiercing : fireAtk)) {
        mStageStat->OnKillEnemy(enemy);
        mSkillShot->AddGauge();
        mBulletTime->AddBulletAction(DespawnBulletAction{enemy.SpawnIndex});
        // Holds its own copy of the action, since OnNpcDeath may end the action and drop the
        // stage's pointer during the call.
        if (const auto action = TimeAction()) action->OnNpcDeath(enemy);
    }
    // Recorded for each hit on a boss, whether or not it was fatal.
    if (const auto boss = Ref(enemy).As<VorBossEnemy>()) mBulletTime->AddBulletAction(HitBossAction{boss});
}

bool VorStage::FireAtCivilian(VorCivilian& civilian, int fireAtk) {
    // Asked once, before the damage, because the civilian needs the answer and the branches below
    // must agree with it. An exempt shot neither counts as a kill nor stuns.
    const bool exempt = IsShotCovered();
    const bool killed = civilian.OnDamage(fireAtk, exempt);
    if (exempt) {
        PlayCoverEffect(civilian.Position());
    } else if (killed) {
        mStageStat->OnKillCivilian(*civilian.Data());
        StunPlayer();
    }
    mHudUI->ShowBloodEffect();
    return exempt;
}

bool VorStage::OnEnemyFire(VorEnemy& enemy) {
    // A player who is already dead cannot be killed again, so a late shot leaves the first killer
    // in place.
    if (mPlayer->IsDead()) return false;
    if (enemy.Data()->type == EnemyType::Tanker) {
        PlayHitEffect(mHudUI->WorldToViewport(mPlayer->Position(), ChestHeight), nullptr, /*playerHit=*/true);
    }
    // False means that the hero survived the shot, which is shown as cover.
    if (!mPlayer->OnHit(enemy.Position())) {
        PlayCoverEffect(mPlayer->Position());
        return false;
    }
    mPlayerKiller = enemy;
    return true;
}

void VorStage::StunPlayer() {
    constexpr float RealisationSeconds = 0.3f;
    if (mShootingMode) return;
    mStunRemainTime = Vor::GameData->MiscData->stunDuration;
    // A configured duration of 0 or less switches stunning off, so no pose is scheduled.
    if (!IsPlayerStun()) return;
    // Shooting is blocked at once, but the pose follows 0.3 seconds later. In between the stun may
    // have been cancelled or the player killed, hence the second check.
    KExtenstion::DelayedCall(this, RealisationSeconds, [self = Ref(this)] {
        if (self->IsPlayerStun() && !self->mPlayer->IsDead()) self->mPlayer->Anim().Stun();
    });
}

void VorStage::CancelStun() {
    mStunRemainTime = 0;
    mPlayer->Anim().ClearEffect();
}

Vec3 VorStage::TouchToFloor(Vec2 touchPos) const {
    const Ray ray = Camera::Main()->ScreenToRay(touchPos);
    // Follows the ray to height 0. From height 10 with a downward slope of -0.5 the distance is
    // 20, and 10 - 0.5 * 20 = 0. A level ray never gets there and yields the origin, which also
    // avoids dividing by zero.
    return ray.direction.y == 0 ? Vec3() : ray.At(-ray.origin.y / ray.direction.y);
}

void VorStage::PlayHitEffect(Vec2 viewportPos, const Ref<VorNpcBase>& hitNpc, bool playerHit) {
    const Ref<SceneObject> effect = playerHit ? Vor::ObjectPool->Acquire(PoolType::Effect_HitEffectByEnemy)
                                              : AcquireHitEffectOf(mPlayer->AttachedGun().GetLeftGun());
    mHudUI->SetUIViewportPos(*effect, viewportPos);
    RunEffect(effect, ShotEffectSeconds);
    if (!hitNpc) return;
    // Recorded as a point in the world rather than on the screen, so it does not depend on where
    // the camera stood.
    mBulletTime->AddBulletAction(HitEffectBulletAction{ChestAbove(hitNpc->Position())});
    if (const auto boss = hitNpc.As<VorBossEnemy>())
        boss->PlayHitEffect(viewportPos, mHudUI->ViewportToWorldRay(viewportPos));
}

void VorStage::PlayGunSound(const VorAudioAsset& audio) {
    constexpr float RecordingVolume = 0.6f;
    audio.PlayAt(mPlayer->Position(), mBulletTime->IsBulleting() ? RecordingVolume : 1);
    mBulletTime->AddBulletAction(AudioBulletAction{audio});
}

void VorStage::PlaySkillEffect(bool shootLeft, int atk, Vec3 playerPos) {
    // Here atk is an upgrade level, not damage. Level 0 gives the first bullet, 2 the third, and 3
    // or more the fourth; negative levels count as 0. This relies on the four pool types being
    // numbered consecutively.
    const int type =
        std::min(int(PoolType::Effect_SkillBullet1) + std::max(atk, 0), int(PoolType::Effect_SkillBullet4));
    // A bullet flies at each of the three slots, even an empty one, as it aims at spawn points and
    // not at NPCs.
    for (const int slot : SlotsOfSide(shootLeft)) {
        const Ref<SceneObject> bullet = Vor::ObjectPool->Acquire(type, VorSceneData::Transient);
        bullet->SetPosition(ChestAbove(playerPos));
        bullet->SetRotation(LookRotation(VorSceneData::GetSpawnPoint(slot) - playerPos));
        RunEffect(bullet, ShotEffectSeconds);
    }
    mBulletTime->AddBulletAction(SkillEffectBulletAction{shootLeft, atk});
}

void VorStage::PlayCoverEffect(Vec3 pos) {
    const Ref<SceneObject> effect = Vor::ObjectPool->Acquire(PoolType::Effect_Cover, VorSceneData::Transient);
    effect->SetPosition(ChestAbove(pos));
    RunEffect(effect, CoverEffectSeconds);
    // Records the position as passed in, before it is raised to the chest.
    mBulletTime->AddBulletAction(CoverEffectBulletAction{pos});
}

void VorStage::RunEffect(const Ref<SceneObject>& effect, float seconds) {
    if (const auto particles = effect->GetInChildren<ParticleSystem>()) KExtenstion::ForceStart(particles);
    // Listed while it plays, so that clearing the stage can give back effects whose delay has not
    // run out.
    mRunningEffects.push_back(effect);
    KExtenstion::DelayedCall(this, seconds, Bind(this, &VorStage::ReleaseEffect, effect));
}

void VorStage::ReleaseEffect(const Ref<SceneObject>& effect) {
    // Taken off the list first: once released, the pool may hand the object out again, and a stale
    // entry could release it a second time.
    std::erase(mRunningEffects, effect);
    Vor::ObjectPool->Release(effect);
}

} // namespace Vorlane

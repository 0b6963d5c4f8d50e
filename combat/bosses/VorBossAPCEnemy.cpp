/*
 * Runs a boss that drives in, shells floor marks and burns out as a wreck. Init leaves it
 * invincible with its gauge hidden until the delayed OnArrived; from then on the base class's Tick
 * counts down the attacks and calls OnAttackTimeRemain and OnBossFire here. The turret is turned
 * apart from that, in OnLateUpdate, which goes on during a replay. Release puts back the bone
 * poses stored by OnCreate before the object is used again.
 */
#include "combat/bosses/VorBossAPCEnemy.h"

#include "combat/bullet_time/VorBulletTime.h"
#include "combat/enemies/VorEnemyAnimPos.h"
#include "combat/enemies/VorEnemyDestroyedPart.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/BehaviourType.h"
#include "foundation/KOptional.h"
#include "foundation/KRandom.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "stage/VorObjectPool.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/controls/VorSkillShot.h"
#include "stage/player/VorPlayer.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

/// Its nose lies along its +x, so this heading points it at the lanes.
constexpr float Heading = 180;

} // namespace

FLINT_REGISTER(VorBossAPCEnemy);

void VorBossAPCEnemy::OnCreate() {
    for (const Ref<SceneObject>& bone : Object().Find("Mesh/Dummy_root")->Hierarchy()) {
        mBoneInfo.push_back({bone, bone->LocalPosition(), bone->LocalRotation()});
    }
}

void VorBossAPCEnemy::Init(float adjustedAtkSpeed) {
    constexpr float ParkingX = 2.942f, ParkingZ = -0.645f, EntrySeconds = 3;
    VorSceneData::MoveVersusSpawnPoint(BossSpawnIndex, ParkingX, ParkingZ);
    VorBossEnemy::Init(adjustedAtkSpeed);

    const float driveIn = AnimPos().PlaySimpleAnim({"start", "idle"});
    // Has to follow the base Init, which sets this to the preparation time alone; the first volley
    // also waits for the drive-in.
    mNextAttackRemain = driveIn + mPrepareAttackSec;
    mLookAtSleep = driveIn / 2;
    mShotReady = false;
    mInvincible = true;
    Object().SetRotation(Euler(0, Heading, 0));
    // Arrival has its own fixed delay and doesn't depend on the length of the clips.
    KExtenstion::DelayedCall(this, EntrySeconds, Bind(this, &VorBossAPCEnemy::OnArrived));
}

void VorBossAPCEnemy::OnArrived() {
    mInvincible = false;
    ShowHpGauge(true);
    Vor::UserGuide->OnSpawn(*this);
}

void VorBossAPCEnemy::InitHpGauge() {
    constexpr float BelowWheelsX = 0.832f, BelowWheelsY = 0.319f;
    VorBossEnemy::InitHpGauge();
    // The gauge exists only once the base call above has attached it.
    Unwrap(HpGaugeUI()).SetViewportPos(BelowWheelsX, BelowWheelsY);
    ShowHpGauge(false);
}

void VorBossAPCEnemy::InitReplay(Vec3 pos) {
    constexpr float TurretRate = 0.2f;
    VorEnemy::InitReplay(pos);
    AnimPos().PlaySimpleAnim({"idle"});
    Object().SetRotation(Euler(0, Heading, 0));
    // Lets OnLateUpdate go on turning the turret even when Finished() holds.
    mReplay = true;
    mTimeRate = TurretRate;
}

void VorBossAPCEnemy::Tick(float deltaTime) {
    if (Vor::Stage->SkillShot().AvailableShot() > 0) Vor::UserGuide->GuideSkillShotOnAPC();
    VorBossEnemy::Tick(deltaTime);
}

// Called for every mark on every tick, but braces once a volley: with 1.2, 1.1 and 1.0 seconds
// left, the clip starts at 1.1 and the flag holds it back at 1.0. OnBossFire lowers the flag
// again.
void VorBossAPCEnemy::OnAttackTimeRemain(float remain) {
    if (remain < ReadyAnimDuration && !std::exchange(mShotReady, true)) AnimPos().PlaySimpleAnim({"ready"});
}

void VorBossAPCEnemy::OnBossFire(const VorBossAtkRange* atkRange) {
    constexpr float LongestRecovery = 1;
    AnimPos().PlaySimpleAnim({"shot", "end", "idle"});
    if (atkRange) PlayBombEffect(atkRange->TargetPos());
    // The turret rests for half the attack time, one second at most: 0.75 for an attack time of
    // 1.5, and 1 for anything from 2 up.
    mLookAtSleep = std::min(LongestRecovery, mAttackSpeed / 2);
    mShotReady = false;
    VorBossEnemy::OnBossFire(atkRange);
}

void VorBossAPCEnemy::PlayBombEffect(Vec3 bombPos) const {
    constexpr float BlastSeconds = 1;
    const Ref<SceneObject> blast = Vor::ObjectPool->AcquireFromPrefab(BombEffect, VorSceneData::Transient);
    blast->SetPosition(bombPos);
    Vor::Stage->RunEffect(blast, BlastSeconds);
    Vor::Stage->BulletTime().AddBulletAction(BombEffectBulletAction{bombPos});
}

bool VorBossAPCEnemy::OnDamage(int atk) {
    // Comes before AddGauge, so hits during the drive-in don't feed the skill shot either.
    if (mInvincible) return false;
    Vor::Stage->SkillShot().AddGauge();
    return VorEnemy::OnDamage(atk);
}

void VorBossAPCEnemy::PlayHitEffect(Vec2, const Ray& ray) {
    constexpr float RoofHeight = 1.7f;
    constexpr int FewestFragments = 2, MostFragments = 4;
    // A level ray never meets the roof plane, and the division below would be by zero.
    if (ray.direction.y == 0) return;
    // Follows the ray to the height of the roof: from 5.7 up, with a direction.y of -0.8, that is
    // -4 / -0.8 = 5 along it.
    const Vec3 impact = ray.At((RoofHeight - ray.origin.y) / ray.direction.y);
    for (int left = KRandom::RandInt(FewestFragments, MostFragments + 1); left > 0; --left) {
        VorEnemyDestroyedPart::PlayFrag(impact);
    }
}

void VorBossAPCEnemy::OnLateUpdate() {
    const Vec3 turretSeat{-0.525f, 0.1f, 0.993f};
    if (!LookAtBone || !Vor::Stage || (Finished() && !mReplay)) return;
    // Set anew each frame, so that a clip that moves the bone can't unseat the turret.
    LookAtBone->SetLocalPosition(turretSeat);
    const float bossTime = Time::Delta() * TimeRate();
    // Runs in the boss's own time, so a slowed boss also rests longer.
    if (mLookAtSleep > 0) {
        mLookAtSleep -= bossTime;
    } else {
        TurnTurret(bossTime * LookAtSpeed);
    }
}

// Aims at the oldest mark still on the floor, or at the player when there is none. Height is
// dropped from the direction, so that a target above or below doesn't tilt the turret.
void VorBossAPCEnemy::TurnTurret(float maxDegrees) const {
    const Vec3 target = AttackList().empty() ? Vor::Player->Position() : AttackList().front().TargetPos();
    const Vec3 level = (target - LookAtBone->Position()) * Vec3(1, 0, 1);
    const Quat wanted = Flint::LookRotation(level) * Euler(LookRotation);
    const float offTarget = AngleBetween(LookAtBone->Forward(), wanted * Axis::Forward);
    // Being 30 degrees off with 3 allowed gives a tenth of the way. Within the allowance it lands
    // exactly, which also avoids dividing by zero when it is already on target.
    LookAtBone->SetRotation(Slerp(LookAtBone->Rotation(), wanted, offTarget > maxDegrees ? maxDegrees / offTarget : 1));
}

void VorBossAPCEnemy::Despawn(DespawnReason reason) {
    // Only a kill takes the vehicle away: at any other reason it and its gauge stay where they are.
    ClearAttackRanges();
    if (reason == DespawnReason::Killed) OnDestroyed(/*replay=*/false);
    if (reason == DespawnReason::Bullet_ReplayKilled) OnDestroyed(/*replay=*/true);
    // The one reason passed on to the base class; the kills above run their own wreck instead.
    if (reason == DespawnReason::Bullet_Killed) VorBossEnemy::Despawn(reason);
}

void VorBossAPCEnemy::OnDestroyed(bool replay) {
    constexpr float WreckSeconds = 2, FireGoesOutEarly = 0.1f;
    const Vec3 fuelTank{0, 2, 1};
    const float rate = replay ? 0.5f : 0.7f;
    SetTimeRate(rate);
    AnimPos().Death();
    // Dividing by the rate stretches the fade to match the slow motion: 2 / 0.5 = 4 seconds in a
    // replay, about 2.9 otherwise.
    FadeOutAndVacate(replay ? Vacate::No : Vacate::Pre, WreckSeconds / rate, DespawnAlpha);

    const Ref<SceneObject> fire = DeathEffect->Clone(Object());
    fire->SetLocalPosition(fuelTank);
    fire->Get<ParticleSystem>()->SetPlaybackSpeed(rate);
    // Ends shortly before the fade does, after 3.9 seconds in a replay.
    fire->Destroy(WreckSeconds / rate - FireGoesOutEarly);
}

void VorBossAPCEnemy::Release() {
    for (const BoneInfo& info : mBoneInfo) {
        info.Bone->SetLocalPosition(info.Position);
        info.Bone->SetLocalRotation(info.Rotation);
    }
    // Left set, it would keep the turret turning after the next life had finished.
    mReplay = false;
    VorBossEnemy::Release();
}

} // namespace Vorlane

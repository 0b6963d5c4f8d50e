/*
 * Runs one pooled enemy from the moment he is taken out of the pool until he fades and goes back.
 * Acquire gives him his data row, and Init or InitReplay has to follow, because they build the
 * pose and the meshes that later calls use. Tick counts mTimeToShoot down and fires when it runs
 * out; a kill, a removal and a shot after which he leaves all go through Despawn into one fade,
 * whose end releases him. mFinished keeps him from ticking or taking damage on the way out, and
 * replay copies have it set from the start.
 */
#include "combat/enemies/VorEnemy.h"

#include "app/model/VorGameDataExtention.h"
#include "combat/VorCivilian.h"
#include "combat/VorHpGauge.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "engine/render/Camera.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/Collider.h"
#include "foundation/KOptional.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "foundation/engine/KSphereBounds.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"
#include "stage/script/VorStagePhase.h"
#include "stage/spawning/VorSpawnList.h"
#include "ui/framework/VorUIUtil.h"
#include "ui/guide/VorUserGuide.h"

#include <array>
#include <span>

using namespace Flint;
using namespace KestLib;
using namespace KestLib::Engine;

namespace Vorlane {
namespace {

using PoolType = VorObjectPool::Type;

/// How an enemy leaves for one reason.
struct Exit {
    bool falls;
    // Pre frees his slot in the spawn list as the fade begins and Post once it has ended; No
    // leaves that list alone, as replay copies stand in a list of the replay's own.
    VorEnemy::Vacate vacate;
    float fadeSeconds;
};

Exit ExitFor(VorEnemy::DespawnReason reason) {
    using enum VorEnemy::DespawnReason;
    using enum VorEnemy::Vacate;
    switch (reason) {
    case Killed:
    case RemoveAway: return {true, Pre, 1};
    case FireAndLeave: return {false, Pre, 1};
    case Bullet_Killed: return {false, Post, 0.2f};
    case Bullet_ReplayKilled: return {true, No, 0.2f};
    case Bullet_ReplayLeave: return {false, No, 0.2f};
    }
    throw std::invalid_argument("unknown reason for leaving");
}

} // namespace

FLINT_REGISTER(VorEnemy);

Ref<VorEnemy> VorEnemy::Acquire(const Row<VorGameData::EnemyDataT>& enemyData) {
    Ref<VorEnemy> enemy = Vor::ObjectPool->Acquire(GetEnemyPoolType(*enemyData))->Get<VorEnemy>();
    enemy->mEnemyData = enemyData;
    return enemy;
}

PoolType VorEnemy::GetEnemyPoolType(const VorGameData::EnemyDataT& enemyData) {
    using enum PoolType;
    static constexpr std::array Figures{Enemy_Speed, Enemy_Balance, Enemy_Tanker, Enemy_Cyborg, Enemy_APC, Enemy_Boss};
    // A shooting range has plates for the first three types; every later type stands on the tanker's.
    static constexpr std::array Plates{Enemy_Target_Speed, Enemy_Target_Balance, Enemy_Target_Tanker};

    const bool isPlate = enemyData.difficulty == StageDifficulty::Shoot;
    const std::span<const PoolType> types = isPlate ? std::span<const PoolType>(Plates) : Figures;
    // Type 4 gives Enemy_APC among the figures, but among the three plates it is clamped to 2,
    // Enemy_Target_Tanker.
    return types[size_t(std::clamp(int(enemyData.type), 0, int(types.size()) - 1))];
}

// SpawnIndex has to be set by now. The argument is used as a time, the seconds until he shoots at
// a rate of 1.
void VorEnemy::Init(float adjustedAtkSpeed) {
    mAdjustedAtkSpeed = mTimeToShoot = adjustedAtkSpeed;
    mTimeRate = 1;
    mCurrentHp = mEnemyData->hp;
    mFinished = false;
    mTouchBox = Object().GetInChildren<BoxCollider>();
    mSphereBounds = Object().GetInChildren<KSphereBounds>();

    InitAnimAndPos(VorSceneData::GetSpawnPoint(SpawnIndex), /*replay=*/false, VorSceneData::GetSpawnScale(SpawnIndex));
    InitColor();
    InitParts();
    InitHpGauge();
    UpdateUIPos();
    AppearSound.PlayAt(Object());
}

void VorEnemy::InitReplay(Vec3 pos) {
    mCurrentHp = mEnemyData->hp;
    // The rate stays 0 until PlayDeathAnim sets it to 1 for the fall. A copy gets no gauge and
    // plays no sound on appearing.
    mTimeRate = 0;
    mAdjustedAtkSpeed = 1;
    mFinished = true;
    InitAnimAndPos(pos, /*replay=*/true, Vec3(1));
    InitColor();
    InitParts();
}

void VorEnemy::InitAnimAndPos(Vec3 pos, bool replay, Vec3 scale) {
    mInitialPos = pos;
    if (!IsTargetPlate()) Object().SetRotation(LookRotation(VorSceneData::PlayerPos() - pos));
    Object().SetParent(VorSceneData::NpcContainer);
    // An unscaled slot gives him his template's size back, whatever the slot of his last life was.
    Object().SetLocalScale(scale != Vec3(1) ? scale
                                            : Vor::ObjectPool->GetPrefab(GetEnemyPoolType(*mEnemyData))->LocalScale());
    mAnimPos.emplace(*this, replay, pos);
}

void VorEnemy::InitColor() {
    using enum StageDifficulty;
    constexpr std::array Order{Easy, Normal, Hard, Heroic, Legendary};
    if (!mMeshes) {
        // All armour is on while the helper takes stock, so that whatever shows in a later life fades with him.
        VorUIUtil::SetActive(true, NormalParts);
        VorUIUtil::SetActive(true, HardParts);
        mMeshes.emplace(Object());
    }
    const size_t variation = std::ranges::find(Order, mEnemyData->difficulty) - Order.begin();
    // Shoot is not in Order, so the search ends at 5 and no texture is set. The same goes for a
    // difficulty without a texture of its own: Heroic, at 3, when there are only three.
    if (variation < std::min(Order.size(), TextureVariations.size())) mMeshes->SetTexture(TextureVariations[variation]);
    mMeshes->UseOriginalMaterials();
}

void VorEnemy::InitParts() {
    using enum StageDifficulty;
    using PartsList = VorEnemyDestroyedPart::PartsList;
    const StageDifficulty difficulty = mEnemyData->difficulty;
    mParts.reset();
    if (difficulty == Shoot) return;
    if (difficulty == Hard || difficulty == Heroic || difficulty == Legendary) {
        mParts.emplace(*this, HardParts);
        return;
    }
    // Either set can still show, as InitColor switches both on to take stock and a pooled figure
    // may bring along the state of his last life.
    PartsList::Hide(HardParts);
    PartsList::Hide(NormalParts);
    if (difficulty == Normal || ShowNormalPartsForEasy) mParts.emplace(*this, NormalParts);
}

void VorEnemy::InitHpGauge() {
    AttachHpGauge(PoolType::UI_HpGauge);
}

void VorEnemy::AttachHpGauge(PoolType type) {
    const Ref<SceneObject> gauge = Vor::ObjectPool->Acquire(type);
    // Bound to his own point, which stands at his feet; the gauge's template places itself about that point.
    mHpGaugeUI = Vor::Stage->Hud().AddAttachedUI(*gauge, Object(), Vec3(0), nullptr, /*dynamicCamera=*/false);
    mHpGauge = gauge->Get<VorHpGauge>();
    mHpGauge->SetMaxHp(mEnemyData->hp, Vor::Player->Stat().atk, Vor::Stage->MaximumEnemyHp());
}

void VorEnemy::Tick(float deltaTime) {
    if (mFinished) return;
    // A negative rate winds the count back up, and the cap stops it at the full time: from 2 of 2
    // seconds, a tick of 0.1 at rate -1 would give 2.1 but leaves 2.
    mTimeToShoot = std::min(mTimeToShoot - mTimeRate * deltaTime, mAdjustedAtkSpeed);
    // With a hostage he holds his fire while the count runs on below 0, so once it has run out he
    // shoots on the first tick without the hostage. A dummy leaves without a shot.
    if (mTimeToShoot <= 0 && !mHostage) return mEnemyData->dummy ? Despawn(DespawnReason::RemoveAway) : OnFire();
    AnimPos().Update(mTimeToShoot);
    UpdateUIPos();
}

void VorEnemy::ResetShootTimer(float newAtkSpeed) {
    // Zero or less keeps the present length and only restarts the count.
    if (newAtkSpeed > 0) {
        mAdjustedAtkSpeed = newAtkSpeed;
        AnimPos().SetTotalTime(newAtkSpeed);
    }
    mTimeToShoot = mAdjustedAtkSpeed;
    AnimPos().ResetAnim();
}

void VorEnemy::OnFire() {
    AnimPos().Shot();
    PlayMuzzleEffect();
    if (Vor::Stage->OnEnemyFire(*this)) {
        // He stays, standing over the player.
        ShowHpGauge(false);
        FinishShotSound.PlayAt(Object());
        return;
    }
    Vor::Stage->BulletTime().AddBulletAction(DespawnBulletAction{SpawnIndex, /*NotKilledButLeave=*/true});
    Despawn(DespawnReason::FireAndLeave);
    ShotSound.PlayAt(Object());
}

void VorEnemy::OnFireWithHostage() {
    ReleaseHostage(/*fadeOut=*/false);
    OnFire();
}

void VorEnemy::PlayMuzzleEffect() const {
    constexpr float FlashSeconds = 0.5f;
    if (!MuzzleBase) return;
    const Ref<SceneObject> flash = MuzzleEffect ? Vor::ObjectPool->AcquireFromPrefab(MuzzleEffect)
                                                : Vor::ObjectPool->Acquire(PoolType::Effect_Muzzle);
    VorSceneDataExt::SetTransient(flash);
    flash->SetRotation(MuzzleBase->Rotation() * Euler(MuzzleRotation));
    flash->SetPosition(MuzzleBase->TransformPoint(MuzzleOffset));
    Vor::Stage->RunEffect(flash, FlashSeconds);
}

bool VorEnemy::OnDamage(int atk) {
    if (mFinished) return false;
    mCurrentHp = std::max(mCurrentHp - atk, 0);
    if (mHpGauge) mHpGauge->SetHp(mCurrentHp);
    // The cast keeps the fraction: 30 of 40 gives 0.75, where whole numbers would give 0.
    if (mParts) mParts->OnDamage(float(mCurrentHp) / mEnemyData->hp);
    HitSound.PlayAt(Object());
    if (mCurrentHp > 0) {
        AnimPos().TargePlateHit();
        return false;
    }
    Despawn(Vor::Stage->BulletTime().IsBulleting() ? DespawnReason::Bullet_Killed : DespawnReason::Killed);
    DeathSound.PlayAt(Object());
    return true;
}

void VorEnemy::Despawn(DespawnReason reason) {
    if (reason == DespawnReason::Killed) Vor::UserGuide->OnKillEnemy(*this, /*afterDeathAnim=*/false);
    const Exit exit = ExitFor(reason);
    if (exit.falls) PlayDeathAnim();
    FadeOutAndVacate(exit.vacate, exit.fadeSeconds);
}

void VorEnemy::DespawnOnBulletReplay(bool despawnAfterShot) {
    Despawn(despawnAfterShot ? DespawnReason::Bullet_ReplayLeave : DespawnReason::Bullet_ReplayKilled);
}

void VorEnemy::PlayDeathAnim() {
    // The fall needs a running clock, and a replay copy stands at rate 0.
    SetTimeRate(1);
    AnimPos().Death();
}

void VorEnemy::FadeOutAndVacate(Vacate vacate, float fadeOut, std::optional<Curve> despawnCurve) {
    mFinished = true;
    mTouchBox = nullptr;
    ClearAttachedUI();
    if (vacate == Vacate::Pre) Vor::Stage->SpawnList().SetDespawn(*this);
    Unwrap(mMeshes).UseTransparentMaterials();
    // The captured Ref keeps him alive until the fade is over. Without a curve of the caller's own
    // the alpha runs from 1 to 0, so at t = 0.25 it is 0.75.
    const auto fade = [self = Ref(this), alpha = despawnCurve.value_or(Curve::Linear(0, 1, 1, 0))](float t) {
        self->mMeshes->SetAlpha(alpha.Evaluate(t));
    };
    KExtenstion::FloatLerp(this, 0, 1, fadeOut, fade, Bind(this, &VorEnemy::OnFadedOut, vacate));
}

void VorEnemy::OnFadedOut(Vacate vacate) {
    // Release wipes his data row, so the calls after it get an enemy without one; his SpawnIndex
    // is still there.
    Release();
    if (vacate == Vacate::Post) Vor::Stage->SpawnList().SetDespawn(*this);
    Vor::UserGuide->OnKillEnemy(*this, /*afterDeathAnim=*/true);
}

void VorEnemy::Release() {
    ClearAttachedUI();
    ReleaseHostage(/*fadeOut=*/false);
    mEnemyData = nullptr;
    mAdjustedAtkSpeed = mTimeToShoot = 0;
    mCurrentHp = 0;
    mTimeRate = 1;
    mFinished = false;
    if (mAnimPos) mAnimPos->Clear();
    // This comes last, because from here on the pool can hand him out again, and anything reset
    // later would hit his next life.
    Vor::ObjectPool->Release(Object());
}

void VorEnemy::TakeHostage(Row<VorGameData::NpcDataT> npcData) {
    if (mHostage) return;
    if (!npcData)
        npcData =
            VorGameDataExtention::FindCivilianData(*Vor::GameData, Vor::Stage->Phase().PhaseDifficulty(), "NPC_Girl");
    if (!npcData) throw std::runtime_error("The datasheet has no hostage for this difficulty");
    mHostage = VorCivilian::Acquire(npcData, /*isHostage=*/true);
    mHostage->SpawnIndex = SpawnIndex;
    mHostage->Init();
}

void VorEnemy::ReleaseHostage(bool fadeOut) {
    const Ref<VorCivilian> hostage = std::exchange(mHostage, nullptr);
    // The hostage may already have gone back to the pool, and must not be released twice.
    if (!hostage || !Vor::ObjectPool->IsAcquired(hostage->Object())) return;
    fadeOut ? hostage->OnSaved() : hostage->Release();
}

void VorEnemy::SetTimeRate(float rate) {
    mTimeRate = rate;
    // UpdateTimeRate takes no argument, so mTimeRate has to hold the new rate first.
    AnimPos().UpdateTimeRate();
    if (mHostage) mHostage->SetTimeRate(rate);
}

void VorEnemy::SetPause(bool paused) {
    // This stops the animation alone; the count in Tick goes on for as long as he is ticked.
    AnimPos().SetEnable(!paused);
    if (mHostage) mHostage->SetPause(paused);
}

void VorEnemy::SetActive(bool active) {
    Object().SetActive(active);
    ShowHpGauge(active);
    AnimPos().SetEnable(active);
    if (mHostage) mHostage->SetActive(active);
}

void VorEnemy::ShowHpGauge(bool show) {
    if (mHpGauge) mHpGauge->Object().SetActive(show);
}

void VorEnemy::UpdateUIPos() {
    if (mHpGaugeUI) mHpGaugeUI->UpdatePos();
}

void VorEnemy::ClearAttachedUI() {
    // The binding goes before the gauge, so that UpdateUIPos cannot move one that the pool has
    // given to someone else. Both fields end up empty, which makes a second call do nothing, as
    // when Release follows a fade.
    mHpGaugeUI.reset();
    if (const Ref<VorHpGauge> gauge = std::exchange(mHpGauge, nullptr)) {
        gauge->Release();
        Vor::ObjectPool->Release(gauge->Object());
    }
}

Vec2 VorEnemy::GetHeadAimScreenPos(const Camera& targetCamera) const {
    return HeadAimBone ? Vec2(targetCamera.WorldToScreen(HeadAimBone->TransformPoint(HeadAimOffset))) : Vec2();
}

} // namespace Vorlane

/*
 * Runs a boss whose body is a VorPlayer set up for an enemy. Tick restarts a pending duel or else
 * tests for a dodge, then leaves marks and timers to the base class, which reports each mark's
 * remaining time so that a dodge doesn't clash with a shot. OnDamage raises the chance of dodging
 * and turns a lethal hit into the duel. The body is held only from Init to Release, and the
 * methods that move or animate him rely on it.
 */
#include "combat/bosses/VorBossAgentEnemy.h"

#include "combat/enemies/VorEnemyAnimPos.h"
#include "combat/timed_actions/VorGunfuAction.h"
#include "engine/scene/BehaviourType.h"
#include "foundation/KMath.h"
#include "foundation/KOptional.h"
#include "foundation/KRandom.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/figure/VorGunMesh.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/controls/VorDodge.h"
#include "stage/controls/VorSkillShot.h"
#include "stage/player/VorPlayer.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

FLINT_REGISTER(VorBossAgentEnemy);

void VorBossAgentEnemy::Init(float adjustedAtkSpeed) {
    constexpr float EntrancePause = 1;
    VorBossEnemy::Init(adjustedAtkSpeed);
    InitBody();
    Object().SetPosition(VorSceneData::GetOutsidePoint(BossSpawnIndex));
    // No slot yet, so that Dodge sees a change and really leaps in from outside. InitBody must
    // have run by then, as the leap needs the body.
    mPosIndex = -1;
    Dodge(BossSpawnIndex);

    // Overwrites the shorter wait set by the base Init.
    mNextAttackRemain = mPrepareAttackSec + EntrancePause;
    mAttackRemainTime = Never;
    mIsGunfu = mRestartGunfu = false;
    mGamePlayData = Vor::GameData->RushGamePlayData.Get(Vor::Stage->Difficulty());
    mDodgeTestRemain = DodgeTestInterval;
    mDodgeProbability = mDodgeDefaultProb = mGamePlayData->dodgeProb;
    KExtenstion::DelayedCall(this, VorDodge::DodgeDuration,
                             [self = Ref<VorEnemy>(this)] { Vor::UserGuide->OnSpawn(*self); });
}

void VorBossAgentEnemy::InitBody() {
    mPlayerInfo = Object().Get<VorPlayer>();
    mPlayerInfo->InitForEnemy(*Vor::Stage);
    mPlayerInfo->AttachedGun().Attach(std::string(BossGunAsset));
    mPlayerInfo->Anim().SetChainKillOverride(BossChainKillForCombo);
}

void VorBossAgentEnemy::InitHpGauge() {
    constexpr float TopOfBottomBar = 0.12f;
    VorBossEnemy::InitHpGauge();
    HangGaugeBelowFeet();
    Unwrap(HpGaugeUI()).Confine(0, TopOfBottomBar, 1, 1);
}

void VorBossAgentEnemy::HangGaugeBelowFeet() {
    if (auto& gauge = HpGaugeUI()) gauge->SetOffset({0, -0.5f, 0}, nullptr, /*dynamicCamera=*/true);
}

void VorBossAgentEnemy::Tick(float deltaTime) {
    if (Finished()) return;
    // Takes the whole tick and clears the flag, so the duel is restarted once.
    if (std::exchange(mRestartGunfu, false)) return StartGunfu();
    // Scaled here, while the base Tick gets the raw time because it applies the rate itself.
    if (!mIsGunfu) ConditionalDodge(TimeRate() * deltaTime);
    VorBossEnemy::Tick(deltaTime);
}

// Raises the default as well, or the bonus would be lost at the next reset. Init overwrites both,
// so this has to come after it.
void VorBossAgentEnemy::SetDodgeProbability(float prob) {
    mDodgeProbability += prob;
    mDodgeDefaultProb += prob;
}

// Tests once per DodgeTestInterval of his own time; the countdown stands still during a leap.
void VorBossAgentEnemy::ConditionalDodge(float deltaTime) {
    constexpr float Certain = 100;
    if (mIsDodging) return;
    mDodgeTestRemain -= deltaTime;
    if (mDodgeTestRemain > 0) return;
    mDodgeTestRemain = DodgeTestInterval;
    if (!KRandom::Test(mDodgeProbability / Certain)) return;

    // About to fire, he stands his ground and makes up for it next time.
    const bool firesSoon = mAttackRemainTime < DodgeDuration;
    // With 0.2 seconds to the shot he stays, and the chance of 100 makes the next test succeed.
    // Otherwise it falls back to the default, dropping what hits had added.
    mDodgeProbability = firesSoon ? Certain : mDodgeDefaultProb;
    if (firesSoon) return;
    // In the middle slot, 4, the odds are even; from an end slot he heads for the middle.
    const bool nearer = KRandom::Test(KMath::Ratio(mPosIndex, NearestSlot, FarthestSlot));
    Dodge(std::clamp(mPosIndex + (nearer ? -1 : 1), NearestSlot, FarthestSlot));
}

void VorBossAgentEnemy::Dodge(int index) {
    // A leap to the slot he is in does nothing, and so never raises mIsDodging.
    if (std::exchange(mPosIndex, index) != index) Dodge(VorSceneData::GetSpawnPoint(index));
}

void VorBossAgentEnemy::Dodge(Vec3 destPos) {
    // Holds off further dodge tests until OnDodgeArrived lowers it.
    mIsDodging = true;
    mPlayerInfo->Dodge(destPos, DodgeDuration, /*noRotate=*/false, Bind(this, &VorBossAgentEnemy::OnDodgeArrived));
}

void VorBossAgentEnemy::OnDodgeArrived() {
    mPlayerInfo->Anim().RotateToTarget(Vor::Player->Position());
    // Without noRotate, idling could undo the turn towards the player just made.
    mPlayerInfo->Anim().Idle(/*noRotate=*/true);
    mIsDodging = false;
}

bool VorBossAgentEnemy::OnDamage(int atk) {
    if (mIsGunfu) return VorEnemy::OnDamage(1);
    Vor::Stage->SkillShot().AddGauge();
    // Only the current chance grows with hits; the default it returns to stays as it was.
    mDodgeProbability += mGamePlayData->dodgePerHit;
    if (atk < CurrentHp()) return VorEnemy::OnDamage(atk);
    StartGunfu();
    // The damage is negative here, which refills him for the duel: with 30 left and a bossHp of 50
    // it is -20, and taking that away gives 50.
    return VorEnemy::OnDamage(CurrentHp() - mGamePlayData->bossHp);
}

void VorBossAgentEnemy::StartGunfu() {
    mIsGunfu = true;
    VorGunfuAction::StartGunfuAction(*this);
}

void VorBossAgentEnemy::PlayDamagedSound(int index) const {
    // The index wraps round the list, and the check keeps the remainder from being taken by zero.
    if (!DamagedSound.empty()) DamagedSound[index % DamagedSound.size()].PlayAt(Object());
}

void VorBossAgentEnemy::OnAttackTimeRemain(float remain) {
    // Each mark reports in turn, so the smallest value is the time to the next shot.
    mAttackRemainTime = std::min(mAttackRemainTime, remain);
}

void VorBossAgentEnemy::OnBossFire(const VorBossAtkRange* atkRange) {
    // Only the first mark of a volley moves him, so three marks make one shotgun blast and not
    // three.
    if (atkRange && atkRange->AtkOrder == 0) {
        atkRange->AtkAmount == 1 ? mPlayerInfo->Anim().Shoot(atkRange->TargetPos()) : FireShotgun();
    }
    mAttackRemainTime = Never;
    VorBossEnemy::OnBossFire(atkRange);
}

void VorBossAgentEnemy::FireShotgun() const {
    constexpr int Grade = 1;
    mPlayerInfo->Anim().Skill(/*shootLeft=*/true);
    mPlayerInfo->AttachedGun().GetSkillGun()->ShotSound.PlayAt(Object());
    Vor::Stage->PlaySkillEffect(/*shootLeft=*/true, Grade, Position());
}

void VorBossAgentEnemy::OnFireWithHostage() {
    ReleaseHostage(/*fadeOut=*/false);
    // No mark means no test of where the player stands.
    OnBossFire(nullptr);
    mPlayerInfo->Anim().PlayMuzzle(AnimPos().Shot(), /*hidePrev=*/false, /*immediately=*/true);
}

void VorBossAgentEnemy::OnPlayerKill() {
    constexpr float GloatAfter = 1.5f;
    // Holds the body by its own reference, as Release may have emptied mPlayerInfo by then.
    KExtenstion::DelayedCall(this, GloatAfter, [body = mPlayerInfo] { body->Anim().Success(); });
}

void VorBossAgentEnemy::SetTimeRate(float rate) {
    if (mPlayerInfo) mPlayerInfo->Anim().SetSpeed(std::max(rate, 0.f));
    VorBossEnemy::SetTimeRate(rate);
}

void VorBossAgentEnemy::OnPlayerRevived() {
    // Once his hit points are gone, reviving the player doesn't bring him back.
    if (CurrentHp() == 0) return;
    // When one of his men had killed the player, the end of the run has marked him as finished.
    mFinished = false;
    VorBossEnemy::OnPlayerRevived();
    HangGaugeBelowFeet();
    // Picked up by the next Tick, which gets that far only because mFinished was cleared above.
    mRestartGunfu = mIsGunfu;
    mPlayerInfo->Anim().Intro();
}

// Handles every reason itself and doesn't call the base class. Being finished stops Tick until he
// is revived or set up again.
void VorBossAgentEnemy::Despawn(DespawnReason reason) {
    mFinished = true;
    ClearAttackRanges();
    if (reason == DespawnReason::RemoveAway) ShowHpGauge(false);
    if (reason == DespawnReason::Killed) mPlayerInfo->Anim().Death(Vor::Player->Position());
}

void VorBossAgentEnemy::Release() {
    mPosIndex = -1;
    // Emptied before the body is cleared, so a second Release finds nothing to clear.
    if (const Ref<VorPlayer> body = std::exchange(mPlayerInfo, nullptr)) body->ClearForEnemy();
    VorBossEnemy::Release();
}

} // namespace Vorlane

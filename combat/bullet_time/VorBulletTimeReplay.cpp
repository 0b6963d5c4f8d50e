/*
 * Plays a cut recording of slow motion against a clock whose rate can change. Each tick moves the
 * clock on and hands the records that have fallen due to the Play overload of their type, which
 * drives the stage, the player, the camera or the enemy copies. A zoom changes the clock's rate
 * until its callback sets it back to 1. PrepareReplay has to come before the first tick, because
 * it cuts the recording and makes the slots that spawn and despawn records index.
 */
#include "combat/bullet_time/VorBulletTimeReplay.h"

#include "combat/bosses/VorBossAPCEnemy.h"
#include "combat/bullet_time/BulletMood.h"
#include "combat/bullet_time/ReplayEditor.h"
#include "combat/bullet_time/VorBulletTimeCamera.h"
#include "combat/bullet_time/VorBulletTimePP.h"
#include "presentation/VorAssets.h"
#include "presentation/background/VorBackground.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/VorStageStat.h"
#include "stage/camera/VorStageCamera.h"
#include "stage/player/VorPlayer.h"
#include "stage/script/VorStageCommand.h"
#include "stage/spawning/VorSpawnList.h"
#include "ui/play/VorHudUI.h"

using namespace Flint;

namespace Vorlane {

VorBulletTimeCamera& VorBulletTimeReplay::Camera() {
    return Vor::Camera->MainBulletCamera();
}

void VorBulletTimeReplay::PrepareReplay(Vec3 startPlayerPos) {
    constexpr float VersusRoomScale = 1.5f, RewindSeconds = 0.2f;
    mPlayingIndex = 0;
    mReplayElapsed = 0;
    mTimeRate = 1;
    mOnStage = true;
    // The slots match those of the live spawn list, since records carry its indexes; an index at
    // or beyond MaxCount makes at() throw.
    mReplaySpawnList.assign(mStage.SpawnList().MaxCount(), nullptr);
    mBulletActions = ReplayEditor::Cut(std::move(mBulletActions), mStage.Player()->Stat().bulletTimeDuration,
                                       Vor::Assets->BulletShotRhythm);

    const bool versus = mStage.Command().IsVersusMode();
    Vor::Camera->PostProcess()->Flash();
    mStage.Background().ShowBulletCylinder(true);
    if (versus) mStage.Background().ScaleBulletCylinder(Vec3(VersusRoomScale));
    Camera().Prepare(versus);
    VorAudioAsset::Play("Bullet/Sound_Bullet_CameraViewChange");
    mReplayMusic.Start();
    DodgePlayer(startPlayerPos, RewindSeconds);
}

bool VorBulletTimeReplay::TickReplay(float deltaTime) {
    mReplayElapsed += mTimeRate * deltaTime;
    // Records play in list order, and several can fall due in one tick: with times 0.1, 0.2 and
    // 0.5, a clock that moves from 0 to 0.3 plays two. A rate set by one of them counts from the
    // next tick on.
    while (mPlayingIndex < mBulletActions.size() && mReplayElapsed >= mBulletActions[mPlayingIndex].Time) {
        // The overload gets a reference into mBulletActions, so nothing it sets off may add to
        // that list or clear it.
        std::visit([this](const auto& record) { Play(record); }, mBulletActions[mPlayingIndex++].What);
    }
    return mPlayingIndex == mBulletActions.size();
}

void VorBulletTimeReplay::Clear() {
    mBulletActions.clear();
    mPlayingIndex = 0;
    mReplayElapsed = 0;
    Camera().Clear();
    // After a finish record the flag is already down, so the music goes on fading here and is not
    // cut off.
    if (std::exchange(mOnStage, false)) {
        mReplayMusic.Stop();
        mStage.Background().ShowBulletCylinder(false);
        mStage.Player()->AttachedGun().SetMuzzleRate(1);
    }
    for (const Ref<VorEnemy>& copy : std::exchange(mReplaySpawnList, {})) {
        if (copy) copy->Release();
    }
}

void VorBulletTimeReplay::Play(const SpawnBulletAction& record) {
    Ref<VorEnemy>& copy = mReplaySpawnList.at(record.Index);
    // One who left without a record, or was already dying when the recording began, makes way.
    if (copy) copy->Release();
    copy = VorEnemy::Acquire(record.EnemyData);
    copy->InitReplay(record.Pos);
}

void VorBulletTimeReplay::Play(const DespawnBulletAction& record) {
    // Out of his slot, the copy ends by his own fade; neither Clear nor a new spawn at this index
    // can then release him a second time.
    if (const Ref<VorEnemy> copy = std::exchange(mReplaySpawnList.at(record.Index), nullptr)) {
        copy->DespawnOnBulletReplay(record.NotKilledButLeave);
    }
}

void VorBulletTimeReplay::Play(const PlayerAnimBulletAction& record) {
    if (!record.Ignore) mStage.Player()->Anim().PlayShotAnimInfo(record.AnimInfo);
}

void VorBulletTimeReplay::Play(const HitEffectBulletAction& record) {
    const Vec3 seen = Vor::Camera->MainCamera()->WorldToScreen(record.TargetWorldPos);
    if (seen.z > 0) mStage.PlayHitEffect(mStage.Hud().ScreenToViewport(seen), nullptr, /*playerHit=*/false);
}

void VorBulletTimeReplay::Play(const SkillEffectBulletAction& record) {
    mStage.PlaySkillEffect(record.ShootLeft, record.AtkGrade, mStage.Player()->Position());
}

void VorBulletTimeReplay::Play(const AudioBulletAction& record) {
    mStage.PlayGunSound(record.Audio);
}

void VorBulletTimeReplay::Play(const ChainKillBulletAction& record) {
    mStage.Stat().ReplayChainKillTick(record);
}

void VorBulletTimeReplay::Play(const DodgeBulletAction& record) {
    constexpr float BlinkSeconds = 0.1f;
    DodgePlayer(VorSceneData::GetSpawnPoint(record.DestIndex), BlinkSeconds);
}

void VorBulletTimeReplay::Play(const CoverEffectBulletAction& record) {
    mStage.PlayCoverEffect(record.Pos);
}

void VorBulletTimeReplay::Play(const BombEffectBulletAction& record) {
    if (const auto vehicle = mStage.SpawnList().BossEnemy().As<VorBossAPCEnemy>()) vehicle->PlayBombEffect(record.Pos);
}

void VorBulletTimeReplay::Play(const BulletZoomCameraAction& record) {
    mZoomInSound.Play();
    // A rate of 0.5 lets 3 real seconds cover 1.5 recorded ones. The callback has to come after
    // PlayZoom returns, or this assignment would overwrite its reset to 1.
    mTimeRate = Camera().PlayZoom(record, *mStage.Player(), Bind(this, &VorBulletTimeReplay::OnZoomFinished),
                                  VorBulletTimeCamera::ZoomCameraDuration, /*skipPlayerAnim=*/false);
}

void VorBulletTimeReplay::OnZoomFinished() {
    mTimeRate = 1;
    mZoomOutSound.Play();
}

void VorBulletTimeReplay::Play(const FinishReplayAction&) {
    mOnStage = false;
    Camera().Return(/*clearOnly=*/false);
    Vor::Camera->PostProcess()->Flash();
    mStage.Background().ShowBulletCylinder(false);
    VorAudioAsset::Play("Bullet/Sound_Bullet_ShockWaveEnd");
    mReplayMusic.FadeAndStop(BulletMood::MusicReturnSeconds);
}

void VorBulletTimeReplay::DodgePlayer(Vec3 position, float duration) {
    constexpr float LongTrailSpeed = 0.2f;
    const Ref<VorPlayer> player = mStage.Player();
    player->Anim().SetTrailSpeed(LongTrailSpeed);
    // The callback holds the player and not the replay, so it does not depend on the replay still
    // being there when the dodge ends.
    player->Dodge(position, duration, /*noRotate=*/true, [player] { player->Anim().SetTrailSpeed(1); });
}

} // namespace Vorlane

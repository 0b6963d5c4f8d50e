#pragma once

#include "combat/bullet_time/BulletAction.h"
#include "presentation/audio/BgmAudio.h"

namespace Vorlane {

class VorBulletTimeCamera;
class VorEnemy;

/// Keeps what happened during bullet time and shows it again, as ReplayEditor cuts it, with copies of the enemies in a
/// room of its own. Bullet time owns it, fills it, ticks it and clears it.
class VorBulletTimeReplay : public Flint::RefTarget {
public:
    explicit VorBulletTimeReplay(VorStage& stage) : mStage(stage) {}

    void AddAction(BulletAction action) { mBulletActions.push_back(std::move(action)); }
    bool IsEmpty() const { return mBulletActions.empty(); }

    /// Needs at least one record.
    void PrepareReplay(Flint::Vec3 startPlayerPos);
    /// True when every record has been played.
    bool TickReplay(float deltaTime);
    /// At any moment: gives back the camera and the scenery, and forgets the recording.
    void Clear();

    float TimeRate() const { return mTimeRate; }
    void SetTimeRate(float rate) { mTimeRate = rate; }
    static VorBulletTimeCamera& Camera();

private:
    void Play(const SpawnBulletAction& record);
    void Play(const DespawnBulletAction& record);
    void Play(const PlayerAnimBulletAction& record);
    void Play(const HitEffectBulletAction& record);
    void Play(const SkillEffectBulletAction& record);
    void Play(const AudioBulletAction& record);
    void Play(const ChainKillBulletAction& record);
    void Play(const DodgeBulletAction& record);
    void Play(const CoverEffectBulletAction& record);
    void Play(const BombEffectBulletAction& record);
    void Play(const BulletZoomCameraAction& record);
    void Play(const FinishReplayAction& record);
    void Play(const HitBossAction&) {}
    void Play(std::monostate) {}

    void OnZoomFinished();
    void DodgePlayer(Flint::Vec3 position, float duration);

    VorStage& mStage;
    /// The copies by slot; it has no slots outside a replay.
    std::vector<Flint::Ref<VorEnemy>> mReplaySpawnList;
    std::vector<BulletAction> mBulletActions;
    size_t mPlayingIndex = 0;
    float mReplayElapsed = 0;
    float mTimeRate = 1;
    /// From the preparation until the finish record.
    bool mOnStage = false;
    VorAudioAsset mZoomInSound = VorAudioAsset::Load("Bullet/Sound_Bullet_CameraZoomIn");
    VorAudioAsset mZoomOutSound = VorAudioAsset::Load("Bullet/Sound_Bullet_CameraZoomOut");
    BgmAudio mReplayMusic{"Bullet/Sound_Bullet_ReplayMusic"};
};

} // namespace Vorlane

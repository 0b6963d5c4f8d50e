#pragma once

#include "app/Vor.h"
#include "app/model/VorGameData.h"
#include "presentation/audio/VorAudioAsset.h"
#include "stage/player/ShotAnimInfo.h"

#include <variant>

namespace Vorlane {

class VorBossEnemy;

struct SpawnBulletAction {
    Row<VorGameData::EnemyDataT> EnemyData;
    int Index = 0;
    Flint::Vec3 Pos;
};

struct DespawnBulletAction {
    int Index = 0;
    bool NotKilledButLeave = false;
};

struct HitBossAction {
    Flint::Ref<VorBossEnemy> Enemy;
};

struct HitEffectBulletAction {
    Flint::Vec3 TargetWorldPos;
};

struct AudioBulletAction {
    VorAudioAsset Audio;
};

struct SkillEffectBulletAction {
    bool ShootLeft = false;
    int AtkGrade = 0;
};

struct CoverEffectBulletAction {
    Flint::Vec3 Pos;
};

struct ChainKillBulletAction {
    int Point = 0;
    int ChainKill = 0;
    /// Worked out when it is replayed.
    int Bonus = 0;
};

struct DodgeBulletAction {
    int DestIndex = 0;
};

struct BombEffectBulletAction {
    Flint::Vec3 Pos;
};

struct PlayerAnimBulletAction {
    ShotAnimInfo AnimInfo;
    /// Another record shows this shot.
    bool Ignore = false;
};

/// Not recorded, but added when the replay is cut, like the next.
struct BulletZoomCameraAction {
    /// In the replay's time.
    float Duration = 0;
    ShotAnimInfo AnimInfo;
};

struct FinishReplayAction {};

/// Something that happened while bullet time recorded, kept in memory for its replay.
struct BulletAction {
    /// An empty record only keeps the replay running until its time.
    using Record =
        std::variant<std::monostate, SpawnBulletAction, DespawnBulletAction, HitBossAction, HitEffectBulletAction,
                     AudioBulletAction, SkillEffectBulletAction, CoverEffectBulletAction, ChainKillBulletAction,
                     DodgeBulletAction, BombEffectBulletAction, PlayerAnimBulletAction, BulletZoomCameraAction,
                     FinishReplayAction>;

    /// Seconds since the recording began.
    float Time = 0;
    Record What;
};

} // namespace Vorlane

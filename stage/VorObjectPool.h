#pragma once

#include "app/Vor.h"
#include "foundation/engine/KGameObjectPool.h"

namespace Vorlane {

/// The game's one pool, in Vor::ObjectPool for the whole run: it knows the template of everything that comes and goes
/// during a stage. Idle widgets wait below the widget root, everything else at the top of the scene.
class VorObjectPool : public KestLib::Engine::KGameObjectPool {
public:
    enum class Type {
        None,
        UI_HpGauge,
        UI_HpGaugeUnit,
        UI_HpGaugeUnit2,
        UI_HpGauge_Boss,
        UI_ShootTimer,
        Enemy_Speed,
        Enemy_Balance,
        Enemy_Tanker,
        Enemy_Cyborg,
        Enemy_APC,
        Enemy_Boss,
        Enemy_Target_Speed,
        Enemy_Target_Balance,
        Enemy_Target_Tanker,
        Enemy_DestroyedPart,
        Enemy_FragPart,
        Civilian_Easy,
        Civilian_Normal,
        Civilian_Hard,
        Civilian_Target_Easy,
        Civilian_Target_Normal,
        Civilian_Target_Hard,
        Effect_Muzzle,
        Effect_SkillMuzzle,
        Effect_SkillBullet1,
        Effect_SkillBullet2,
        Effect_SkillBullet3,
        Effect_SkillBullet4,
        Effect_Cover,
        Effect_HitEffect,
        Effect_HitEffectByEnemy,
        Effect_AtkRange,
        BulletShell
    };

    VorObjectPool();

    /// The two containers: the world's, then the widgets'.
    static std::vector<ObjectRef> CreatePool();
};

} // namespace Vorlane

/*
 * Tells the base pool what it can hand out. The constructor first gives it two container objects,
 * then walks a fixed table and registers each type with its asset path and the number of its
 * container. A new pooled object needs a value in Type and a row in the table.
 */
#include "stage/VorObjectPool.h"

#include "engine/scene/Scene.h"

using namespace Flint;

namespace Vorlane {
namespace {

using Type = VorObjectPool::Type;

// These values are positions in the list CreatePool returns, so both must keep the same order.
enum Container { World, Widgets };

struct Entry {
    Type type;
    std::string_view path;
    Container container;
};

// A type without a row gets no prefab here. The hit effects belong to the widgets, unlike the
// other effects.
constexpr Entry Entries[] = {
    {Type::UI_HpGauge, "Widgetry/HpGauge", Widgets},
    {Type::UI_HpGaugeUnit, "Widgetry/HpGaugeUnit", Widgets},
    {Type::UI_HpGaugeUnit2, "Widgetry/HpGaugeUnit2", Widgets},
    {Type::UI_HpGauge_Boss, "Widgetry/HpGauge_Boss", Widgets},
    {Type::UI_ShootTimer, "Widgetry/ShootTimer", Widgets},
    {Type::Enemy_Speed, "Enemy/Enemy_Speed", World},
    {Type::Enemy_Balance, "Enemy/Enemy_Balance", World},
    {Type::Enemy_Tanker, "Enemy/Enemy_Tanker", World},
    {Type::Enemy_Cyborg, "Enemy/Enemy_Cyborg", World},
    {Type::Enemy_APC, "Enemy/Enemy_APC", World},
    {Type::Enemy_Boss, "Enemy/Enemy_Boss", World},
    {Type::Enemy_Target_Speed, "Enemy/Enemy_Target_Speed", World},
    {Type::Enemy_Target_Balance, "Enemy/Enemy_Target_Balance", World},
    {Type::Enemy_Target_Tanker, "Enemy/Enemy_Target_Tanker", World},
    {Type::Enemy_DestroyedPart, "Enemy/DestroyedPart", World},
    {Type::Enemy_FragPart, "Enemy/FragPart", World},
    {Type::Civilian_Easy, "Civilian/NPC_Male", World},
    {Type::Civilian_Normal, "Civilian/NPC_Female", World},
    {Type::Civilian_Hard, "Civilian/NPC_Child", World},
    {Type::Civilian_Target_Easy, "Civilian/NPC_Target_Male", World},
    {Type::Civilian_Target_Normal, "Civilian/NPC_Target_Female", World},
    {Type::Civilian_Target_Hard, "Civilian/NPC_Target_Child", World},
    {Type::Effect_Muzzle, "Effect/FXMuzzle", World},
    {Type::Effect_SkillBullet1, "Effect/FXMuzzle_SkillBullet1", World},
    {Type::Effect_SkillBullet2, "Effect/FXMuzzle_SkillBullet2", World},
    {Type::Effect_SkillBullet3, "Effect/FXMuzzle_SkillBullet3", World},
    {Type::Effect_SkillBullet4, "Effect/FXMuzzle_SkillBullet4", World},
    {Type::Effect_Cover, "Effect/FXCover", World},
    {Type::Effect_HitEffect, "Effect/FXHitEffect", Widgets},
    {Type::Effect_HitEffectByEnemy, "Effect/FXHitEffect_Enemy", Widgets},
    {Type::Effect_AtkRange, "Effect/FXAtkRange", World},
    {Type::BulletShell, "Gun/BulletShell", World},
};

} // namespace

// CreatePool runs before the base class exists, which it can do because it is static and touches
// no member.
VorObjectPool::VorObjectPool() : KGameObjectPool(CreatePool()) {
    for (const Entry& entry : Entries) {
        SetPrefab(entry.type, entry.path, entry.container);
    }
}

std::vector<Ref<SceneObject>> VorObjectPool::CreatePool() {
    // The widget root is looked up by name at this moment, so the scene must already hold it.
    return {SceneObject::Create("GameObjectPool"), SceneObject::Create("UIObjectPool", Scene::Find("Widgetry"))};
}

} // namespace Vorlane

#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"

namespace Flint {
class MeshRenderer;
}

namespace Vorlane {

class VorEnemy;

/// A pooled piece of armour in flight: it tumbles away, falls, fades and goes back by itself.
class VorEnemyDestroyedPart : public Flint::Behaviour {
public:
    static constexpr float Duration = 0.5f;
    /// How far it flies, give or take.
    static constexpr float Dist = 1;
    static constexpr float DistVar = 0.2f;

    /// The armour that an enemy still wears. The pieces break from the end of the list, evenly over his hit points.
    class PartsList {
    public:
        /// Puts all the pieces on.
        PartsList(VorEnemy& parent, std::vector<Flint::Ref<Flint::SceneObject>> parts);

        static void Hide(const std::vector<Flint::Ref<Flint::SceneObject>>& parts);
        void OnDamage(float hpRatio);

    private:
        void Break(Flint::SceneObject& part) const;

        VorEnemy& mParent;
        std::vector<Flint::Ref<Flint::SceneObject>> mParts;
        int mTotalUnit;
    };

    /// Throws a copy of a skinned piece as it is posed now.
    static void Play(const VorEnemy& enemy, const Flint::SceneObject& source);
    /// Throws a grey splinter.
    static void PlayFrag(Flint::Vec3 pos);

private:
    static VorEnemyDestroyedPart& Acquire(bool meshContained);

    void FirstInit(bool meshContained);
    void Setup(const VorEnemy& enemy, const Flint::SceneObject& source);
    void Setup(Flint::Vec3 pos);
    void Pop();

    Flint::Ref<Flint::MeshRenderer> mMesh;
    Flint::Vec3 mStartPos;
};

} // namespace Vorlane

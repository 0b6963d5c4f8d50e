#pragma once

#include "combat/timed_actions/VorTimeActionBase.h"

#include <deque>

namespace Flint {
class Label;
}

namespace Vorlane {

class VorEnemy;

/// The rescue. The field is cleared and filled with gunmen who each hide behind a hostage, as many at a time as there
/// are slots; the player takes them on one by one, and a plate at the edge of the screen counts those he has saved.
class VorHostageAction : public VorTimeActionBase {
public:
    class HostageModule;
    class HostageAnim;

    using VorTimeActionBase::VorTimeActionBase;

    /// Without hostages it is over before it has begun.
    static void StartHostageAction(int hostageCount);
    void Finish() override;

private:
    void Start(int hostageCount);
    void SpawnEnemyWithHostage();
    void PlayOnNextEnemy();
    void OnHostageResult(bool succeeded);
    void UpdateRescueCount() const;
    void ShowProgress(bool show) const;

    /// Those of this batch who wait for their turn.
    std::deque<Flint::Ref<VorEnemy>> mEnemies;
    /// Hostages who are not on the field yet.
    int mRemainEnemyCount = 0;
    Flint::Ref<Flint::SceneObject> mProgressUI;
};

} // namespace Vorlane

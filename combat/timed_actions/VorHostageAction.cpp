/*
 * Plays a given number of hostage rescues, one captor at a time. Captors spawn in batches, as many
 * as find a free slot, and wait in a queue; a module plays the one in front, and its result brings
 * on the next. An empty queue calls for a new batch, and when that brings nobody the action ends.
 * Ordinary spawning stays frozen from the start until shortly after the end.
 */
#include "combat/timed_actions/VorHostageAction.h"

#include "combat/enemies/VorEnemy.h"
#include "combat/timed_actions/modules/HostageModule.h"
#include "engine/widgets/Label.h"
#include "foundation/KMath.h"
#include "foundation/KRandom.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/EmptyBehaviour.h"
#include "presentation/VorAssets.h"
#include "stage/VorStage.h"
#include "stage/VorStageGoal.h"
#include "stage/VorStageStat.h"
#include "stage/player/VorPlayer.h"
#include "stage/spawning/VorSpawner.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

void VorHostageAction::StartHostageAction(int hostageCount) {
    if (hostageCount > 0) std::make_shared<VorHostageAction>(*Vor::Stage)->Start(hostageCount);
}

void VorHostageAction::Start(int hostageCount) {
    constexpr float RunInSeconds = 0.5f;
    Install();
    // Has to be found before the first Finish can run, since Finish hides this plate.
    mProgressUI = mStage.Hud().Object().Find("RushMode_Mission");
    mRemainEnemyCount = hostageCount;
    mStage.SpawnList().DespawnAllForSpawn();
    mStage.Spawner().FreezeSpawn(true);
    SpawnEnemyWithHostage();
    // Without a single captor the action ends here, before the entrance and before the plate is
    // shown.
    if (mEnemies.empty()) return Finish();

    mStage.Player()->Anim().Idle();
    const auto explain = [this] { Vor::UserGuide->OnEnterHostageAction(*mEnemies.front()); };
    Enter(RunInSeconds, /*bossNotice=*/false, explain, [this] {
        SetScene(true);
        UpdateRescueCount();
        ShowProgress(true);
        PlayOnNextEnemy();
    });
}

void VorHostageAction::SpawnEnemyWithHostage() {
    // The slots come in random order. With 3 free slots and 5 hostages, three captors come now and
    // two are left for the next batch.
    for (const int slot : KRandom::RandIndices(mStage.SpawnList().MaxCount())) {
        if (mRemainEnemyCount == 0) return;
        // A slot that is still taken is passed over, and whoever finds none waits for the next batch.
        const Ref<VorEnemy> captor = mStage.Spawner().ForceSpawnEnemies(slot, EnemyType::Speed);
        if (!captor) continue;
        captor->TakeHostage(nullptr);
        captor->ShowHpGauge(false);
        mEnemies.push_back(captor);
        --mRemainEnemyCount;
    }
}

void VorHostageAction::PlayOnNextEnemy() {
    if (mEnemies.empty()) SpawnEnemyWithHostage();
    // Still nobody: the count is used up or no slot was free.
    if (mEnemies.empty()) return Finish();

    VorEnemy& captor = *mEnemies.front();
    mEnemies.pop_front();
    SetModule(std::make_shared<HostageModule>(*this, captor, mStage.Player()->Stat().atk, captor.Data()->hp,
                                              GamePlayData().touchHostage,
                                              [this](bool succeeded) { OnHostageResult(succeeded); }));
}

void VorHostageAction::OnHostageResult(bool succeeded) {
    // A lost hostage isn't counted, and the next captor comes either way.
    if (succeeded) ++mStage.Stat().HostageRescue;
    UpdateRescueCount();
    SetModule(nullptr);
    Later(BetweenDelaySec, [this] { PlayOnNextEnemy(); });
}

void VorHostageAction::UpdateRescueCount() const {
    constexpr Color Achieved{0.24f, 1, 0, 1};
    const VorStageGoal& goal = mStage.StageGoal();
    const bool complete = goal.GetCurrentValue() >= goal.GoalIntValue();
    const Color tint = complete ? Achieved : Color::White();
    VorUIBase::SetLabel(mProgressUI, "Count_Label",
                        fmt::format("{0} / {1}", goal.GetCurrentValue(), goal.GoalIntValue()), tint);
    mProgressUI->Find<Label>("Title_Label")->Tint = tint;
    mProgressUI->Find("Icon_Complete")->SetActive(complete);
}

void VorHostageAction::ShowProgress(bool show) const {
    constexpr float OffScreenX = 800, RestX = 560, SlideSeconds = 0.25f;
    // In a stage with another goal the plate would proudly read "0 / 0".
    show = show && mStage.StageGoal().Type() == StageGoalType::Rescue;
    mProgressUI->SetActive(show);
    if (!show) return;
    // Where the curve gives 0.5, the plate stands at x = 680.
    KExtenstion::FloatLerp(mStage.Hud(), 0, 1, SlideSeconds, [plate = mProgressUI](float t) {
        KExtenstion::SetLocalX(plate, KMath::Lerp(OffScreenX, RestX, Vor::Assets->StageViewScroll.Evaluate(t)));
    });
}

void VorHostageAction::Finish() {
    if (Finished()) return;
    // The base's Finish may drop the last reference to this action, which is still used below.
    const auto keepAlive = shared_from_this();
    mEnemies.clear();
    ShowProgress(false);
    VorTimeActionBase::Finish();
    // The call holds the stage and not the action. Another action may have begun during the pause;
    // spawning then stays frozen for it.
    KExtenstion::DelayedCall(Behavior(), BetweenDelaySec, [stage = Ref(mStage)] {
        if (!stage->TimeAction()) stage->Spawner().FreezeSpawn(false);
    });
}

} // namespace Vorlane

#pragma once

#include "combat/timed_actions/VorGunfuAction.h"
#include "combat/timed_actions/modules/ModuleBase.h"

namespace Vorlane {

/// The rival fires three times. Two rings on the player's half sidestep the first shots, and a swipe there bends him
/// back under the third. Each one missed costs a heart. Its result says whether the swipe came.
class VorGunfuAction::DefenseModule : public ModuleBase {
public:
    static constexpr int mAttackCount = 3;
    static constexpr float SlowDodgeSeconds = 3;
    /// As a share of the screen's width.
    static constexpr float SwipeDist = 0.1f;

    DefenseModule(VorGunfuAction& duel, float duration, ResultHandler onFinished);

private:
    void Start() override;
    void Update(float deltaTime) override;
    void OnTouchDown(Flint::Vec2 screenPos) override;
    void OnTouchHold(VorStageInput::TouchInfo& touch) override;
    void Clear() override;

    void AddRings();
    bool AwaitsSwipe() const { return mAimPanel.AimCount() == 1; }
    void OnEvadeTime(bool succeeded);
    void Sidestep(bool first);
    void PlayerDodgeEvade(Flint::Vec3 destination);
    void OnSidestepped() const;
    void BendBack();
    void FlyBullet(float duration) const;
    void ResetPlayerPosition() const;

    void OfferLesson();
    void WaitForPupil(Flint::Vec2 ringPos);

    VorGunfuAction& mDuel;
    Flint::Ref<VorBossAgentEnemy> mBossEnemy;
    float mDuration;
    float mDragThredholdSq;
    int mAttackIndex = 0;
    bool mLastEvadeSucceeded = false;
    std::vector<std::string> mAnimSeqList;
    bool mGuide = false;
    bool mGuideNeedSlide = false;
};

} // namespace Vorlane

#pragma once

#include "combat/enemies/VorEnemyAnimPos.h"
#include "combat/timed_actions/VorHostageAction.h"

namespace Vorlane {

/// How a captor moves: he peeks out to the left or right of his hostage and ducks back, a few times over, and stays out
/// the last time to fire. The ring on his head fades in and out with him. Times are on the enemy's clock.
class VorHostageAction::HostageAnim : public VorEnemyAnimPos::AnimBase {
public:
    VorShootAimPanel::Target AimTarget;

    /// He shows for `attackTime` in all and ducks `headCount` times; each move in or out takes `headSpeed`.
    HostageAnim(VorEnemyAnimPos& parent, float attackTime, int headCount, float headSpeed);

    std::string GetAnimName(float elapsed) override;
    float GetAnimRate() const override;
    float TotalDuration() const { return mTotalDuration; }

private:
    struct Span {
        /// When it ends.
        float Time = 0;
        std::string Anim;
        bool FromVisible = false;
        bool ToVisible = false;
    };

    void MakeSequences(float attackTime, int headCount);
    void AppendAnim(bool right, float duration, bool shotAnim);
    void AddSpan(float duration, std::string animName, bool fromVisible, bool toVisible);

    std::deque<Span> mAnimList;
    float mTransTime;
    float mTotalDuration = 0;
};

} // namespace Vorlane

/*
 * Plans the captor's whole routine at construction as a queue of spans with running end times.
 * Playback drops spans from the front as the enemy's clock passes them. Asking for the clip name
 * also sets the ring's visibility, so AimTarget has to be set before the first such call.
 */
#include "combat/timed_actions/modules/HostageAnim.h"

#include "foundation/KMath.h"
#include "foundation/KRandom.h"

using namespace KestLib;

namespace Vorlane {

using HostageAnim = VorHostageAction::HostageAnim;

HostageAnim::HostageAnim(VorEnemyAnimPos& parent, float attackTime, int headCount, float headSpeed)
    : AnimBase(parent), mTransTime(headSpeed) {
    parent.EnemyTm().SetPosition(parent.InitPos());
    MakeSequences(attackTime, headCount);
}

void HostageAnim::MakeSequences(float attackTime, int headCount) {
    constexpr float Unevenness = 0.2f;
    const float evenPeek = attackTime / (headCount + 1);
    std::vector<float> peeks(headCount + 1, evenPeek);
    for (int i = 0; i < headCount; ++i) {
        // What one peek loses the next gains, so the sum stays attackTime. With 2 seconds and 3
        // ducks, each peek starts at 0.5 and a shift is at most 0.1, which keeps a middle peek
        // between 0.3 and 0.7.
        const float shift = evenPeek * KRandom::RandFloat(-Unevenness, Unevenness);
        peeks[i] -= shift;
        peeks[i + 1] += shift;
    }
    for (int i = 0; i <= headCount; ++i)
        AppendAnim(KRandom::Test(0.5f), peeks[i], /*shotAnim=*/i == headCount);
}

void HostageAnim::AppendAnim(bool right, float duration, bool shotAnim) {
    const std::string prefix = right ? "prisoner_right_" : "prisoner_left_";
    AddSpan(mTransTime, prefix + "start", false, true);
    AddSpan(duration, prefix + "idle", true, true);
    // The last peek gets no end span, so he is still out when the list runs dry.
    if (shotAnim) {
        mParent.ShotAnim = prefix + "shot";
    } else {
        AddSpan(mTransTime, prefix + "end", true, false);
    }
}

void HostageAnim::AddSpan(float duration, std::string animName, bool fromVisible, bool toVisible) {
    mAnimList.push_back({mTotalDuration += duration, std::move(animName), fromVisible, toVisible});
}

std::string HostageAnim::GetAnimName(float elapsed) {
    if (!mAnimList.empty() && elapsed > mAnimList.front().Time) mAnimList.pop_front();
    if (mAnimList.empty()) return {};
    const Span& span = mAnimList.front();
    // No time left pairs with ToVisible, and a full mTransTime left with FromVisible.
    AimTarget->Visibility = KMath::RatioToValue(span.Time - elapsed, 0, mTransTime, span.ToVisible, span.FromVisible);
    return span.Anim;
}

float HostageAnim::GetAnimRate() const {
    constexpr float PeekClipSeconds = 0.33f;
    const bool moving = !mAnimList.empty() && mAnimList.front().FromVisible != mAnimList.front().ToVisible;
    // Fits the clip to the move: a move of 0.11 seconds plays it at three times its speed.
    return moving ? PeekClipSeconds / mTransTime : 1;
}

} // namespace Vorlane

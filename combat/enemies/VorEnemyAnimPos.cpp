/*
 * Drives a figure's clip and place from the time left before his shot. Update turns that into
 * elapsed time, asks the current strategy for a successor, then for a clip and a position, so a
 * successor already acts in the frame that brings it in. The constructor picks the first strategy;
 * a boss or an APC may get none, and Update then does nothing until one is set. The constructor
 * switches the Animator on and Clear switches it off, so Clear belongs at the end of a life.
 */
#include "combat/enemies/VorEnemyAnimPos.h"

#include "combat/enemies/VorEnemy.h"
#include "engine/animation/Animator.h"
#include "foundation/KMath.h"
#include "presentation/figure/VorTrailEffect.h"
#include "stage/VorSceneData.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

bool FightsUpClose(EnemyType type) {
    return type == EnemyType::Tanker || type == EnemyType::Cyborg;
}

} // namespace

/// Stays where he is while his clips run their course.
class VorEnemyAnimPos::SimpleAnim : public AnimBase {
public:
    // Only the first clip enters mName and mState. The queued ones are not tracked, so a later
    // change of the time rate reaches the first clip's state alone.
    SimpleAnim(VorEnemyAnimPos& parent, const std::vector<std::string>& animList)
        : AnimBase(parent), mPos(parent.mTm.Position()) {
        for (size_t i = 0; i < animList.size(); ++i)
            parent.Play(animList[i], 1, /*force=*/true, /*queued=*/i > 0);
    }

    Vec3 GetPos(float) override { return mPos; }

private:
    Vec3 mPos;
};

/// A gunman, who raises his weapon in three steps.
class VorEnemyAnimPos::StandingAimAnim : public AnimBase {
public:
    // With 3 seconds in all, ready_2 comes after 0.89 s and ready_3 after 1.78 s, counted from the
    // start of the countdown, slide included.
    explicit StandingAimAnim(VorEnemyAnimPos& parent)
        : AnimBase(parent),
          mReady2Sec(0.33f * parent.mTotalTime - 0.1f),
          mReady3Sec(0.66f * parent.mTotalTime - 0.2f) {}

    std::string GetAnimName(float elapsed) override {
        return elapsed > mReady3Sec ? "ready_3" : elapsed > mReady2Sec ? "ready_2" : "ready_1";
    }

private:
    float mReady2Sec;
    float mReady3Sec;
};

/// A swordsman, who walks up to the player and begins his blow just in time.
class VorEnemyAnimPos::WalkToAnim : public AnimBase {
public:
    static constexpr float ShotPreMotionSec = 0.5f;
    static constexpr float ApproachDist = 1;
    static constexpr float WalkBaseSpeed = 0.9f;

    // The last half second is kept for the blow: a countdown of 3 s gives a walk of 2.5 s.
    explicit WalkToAnim(VorEnemyAnimPos& parent)
        : AnimBase(parent),
          mStartPos(parent.mInitPos),
          mDestPos(VorSceneData::PlayerPos() + Normalized(mStartPos - VorSceneData::PlayerPos()) * ApproachDist),
          mWalkDuration(parent.mTotalTime - ShotPreMotionSec),
          mTrail(parent.mTm.GetInChildren<VorTrailEffect>(Among::All)) {
        ShowTrail(false);
    }

    std::string GetAnimName(float elapsed) override {
        constexpr float ShortestWalk = 0.1f;
        const bool walking = elapsed < mWalkDuration;
        // Update calls this before GetAnimRate, so the rate fits the clip just named. A walk of 6
        // units in 3 s plays at 6 * 0.9 / 3 = 1.8. The blow plays at 1, or faster if the whole
        // countdown is shorter than it: 0.25 s gives 0.5 / 0.25 = 2.
        mAnimRate = walking ? glm::distance(mStartPos, mDestPos) * WalkBaseSpeed / std::max(mWalkDuration, ShortestWalk)
                            : ShotPreMotionSec / std::min(ShotPreMotionSec, mParent.mTotalTime);
        if (!walking) ShowTrail(true);
        return walking ? "ready_1" : "shot";
    }

    Vec3 GetPos(float elapsed) override {
        // A countdown of half a second or less leaves no time to walk, so he is at the player at
        // once and nothing is divided by zero.
        return mWalkDuration > 0 ? glm::mix(mStartPos, mDestPos, KMath::Saturate(elapsed / mWalkDuration)) : mDestPos;
    }

    float GetAnimRate() const override { return mAnimRate; }
    void Clear() override { ShowTrail(false); }

private:
    void ShowTrail(bool show) const {
        if (mTrail) mTrail->Object().SetActive(show);
    }

    Vec3 mStartPos;
    Vec3 mDestPos;
    float mWalkDuration;
    float mAnimRate = 1;
    Ref<VorTrailEffect> mTrail;
};

/// The dash from outside the picture into the slot.
class VorEnemyAnimPos::SlidingAnim : public AnimBase {
public:
    static constexpr float SlidingSpeed = 12;

    explicit SlidingAnim(VorEnemyAnimPos& parent)
        : AnimBase(parent),
          mStartPos(VorSceneData::GetOutsidePoint(parent.mEnemy.SpawnIndex)),
          mDuration(glm::distance(mStartPos, parent.mInitPos) / SlidingSpeed) {}

    std::string GetAnimName(float) override { return "start"; }
    Vec3 GetPos(float elapsed) override {
        return glm::mix(mStartPos, mParent.mInitPos, KMath::Ratio(elapsed, 0, mDuration));
    }
    bool IsEntering() const override { return true; }

    std::shared_ptr<AnimBase> GetNextAnimEntry(float elapsed) override {
        if (elapsed <= mDuration) return nullptr;
        VorEnemy& enemy = mParent.mEnemy;
        // The last frame may have left him short of the slot, and EmptyAnim ends the chain without
        // setting a position, so he is put exactly in place here.
        mParent.mTm.SetPosition(mParent.mInitPos);
        Vor::UserGuide->OnSpawn(enemy);
        // Asked only on arrival, so a hostage given to him during the dash still counts and keeps
        // him from walking or aiming.
        if (enemy.Hostage()) return std::make_shared<EmptyAnim>(mParent);
        if (FightsUpClose(enemy.Data()->type)) return std::make_shared<WalkToAnim>(mParent);
        return std::make_shared<StandingAimAnim>(mParent);
    }

private:
    Vec3 mStartPos;
    float mDuration;
};

/// A plate of the shooting range, which folds up and, if it hangs from the ceiling, glides across.
class VorEnemyAnimPos::TargetAnim : public AnimBase {
public:
    static constexpr float OpenDelay = 0.5f;

    explicit TargetAnim(VorEnemyAnimPos& parent)
        : AnimBase(parent), mAttachedToCeil(parent.mInitPos.y > VorNpcBase::CeilingHeight), mSlidePos(parent.mInitPos) {
        constexpr float GlideFromLeft = 3.8f, GlideFromRight = -3.3f;
        if (mAttachedToCeil) mSlidePos.x += mSlidePos.x < 0 ? GlideFromLeft : GlideFromRight;
        parent.DeathAnim = mAttachedToCeil ? "Target_Down2" : "Target_Down";
        parent.HitAnim = mAttachedToCeil ? "Target_Hit2" : "Target_Hit";
    }

    std::string GetAnimName(float elapsed) override {
        // Once open, the plate names no clip; otherwise Update would put the opening clip back
        // over a hit clip in the next frame.
        return elapsed >= OpenDelay ? "" : mAttachedToCeil ? "Target_Up2" : "Target_Up";
    }

    Vec3 GetPos(float elapsed) override {
        return glm::mix(mParent.mInitPos, mSlidePos,
                        elapsed < OpenDelay ? 0 : KMath::Ratio(elapsed, OpenDelay, mParent.mTotalTime));
    }

private:
    bool mAttachedToCeil;
    Vec3 mSlidePos;
};

VorEnemyAnimPos::VorEnemyAnimPos(VorEnemy& enemy, bool replay, Vec3 initPos)
    : mEnemy(enemy),
      mTm(enemy.Object()),
      mTotalTime(enemy.TotalAtackTime()),
      mAnim(mTm.GetInChildren<Animator>()),
      mInitPos(initPos) {
    mAnim->SetEnabled(true);
    const EnemyType type = enemy.Data()->type;
    // The rival places himself.
    if (replay || enemy.IsTargetPlate() || type != EnemyType::Boss) mTm.SetPosition(initPos);

    if (replay) {
        if (type != EnemyType::APC) PlaySimpleAnim({FightsUpClose(type) ? "start" : "ready_1"});
    } else if (enemy.IsTargetPlate()) {
        mAnimEntry = std::make_shared<TargetAnim>(*this);
    } else if (type != EnemyType::APC && type != EnemyType::Boss) {
        mAnimEntry = std::make_shared<SlidingAnim>(*this);
        // Runs the first step with 0 s elapsed, which moves him from the slot, where he was just
        // put, to the starting point of his dash.
        Update(mTotalTime);
    }
}

void VorEnemyAnimPos::Update(float timeToShoot) {
    // A copy, because whatever a strategy calls may replace it.
    std::shared_ptr<AnimBase> entry = mAnimEntry;
    if (!entry) return;
    const float elapsed = mTotalTime - timeToShoot;
    if (std::shared_ptr<AnimBase> next = entry->GetNextAnimEntry(elapsed)) {
        // EmptyAnim is stored as null, so later updates return at once and leave clip and place
        // alone.
        entry = std::dynamic_pointer_cast<EmptyAnim>(next) ? nullptr : std::move(next);
        SetNextAnimEntry(entry);
        if (!entry) return;
    }
    if (const std::string name = entry->GetAnimName(elapsed); !name.empty()) {
        Play(name, entry->GetAnimRate(), /*force=*/false, /*queued=*/false);
    }
    mTm.SetPosition(entry->GetPos(elapsed));
}

void VorEnemyAnimPos::SetNextAnimEntry(std::shared_ptr<AnimBase> nextEntry) {
    if (const auto last = std::exchange(mAnimEntry, std::move(nextEntry))) last->Clear();
}

void VorEnemyAnimPos::Clear() {
    SetNextAnimEntry(nullptr);
    // A blow's trail outlasts the strategy that showed it, and would be there again in his next life.
    if (const auto trail = mTm.TryFind("Trail")) trail->SetActive(false);
    mAnim->SetEnabled(false);
}

void VorEnemyAnimPos::Play(const std::string& name, float animRate, bool force, bool queued) {
    // Update may name the same clip frame after frame, and without this return it would start
    // again each time. The rate therefore takes effect when the clip changes, not in between.
    if (name == mName && !force) return;
    const Ref<ClipState> state = queued ? mAnim->PlayQueued(name) : mAnim->Play(name);
    if (!queued) {
        mName = name;
        mState = state;
    }
    if (!state) return;
    state->Speed = mEnemy.TimeRate() * animRate;
    // Running backwards, a clip has to begin at its end.
    state->SetNormalizedTime(state->Speed < 0 ? 1 : 0);
}

float VorEnemyAnimPos::PlaySimpleAnim(const std::vector<std::string>& animList) {
    // Set directly, without the last strategy's Clear, so a sword trail that is showing stays on
    // through the clips that follow.
    mAnimEntry = std::make_shared<SimpleAnim>(*this, animList);
    return animList.empty() ? 0 : GetAnimLength(animList.front());
}

std::string VorEnemyAnimPos::Shot() {
    // WalkToAnim has begun the blow ahead of time so that it ends with the countdown; playing it
    // again here would start the swing over.
    const bool isStriking = std::dynamic_pointer_cast<WalkToAnim>(mAnimEntry) && mName == "shot";
    if (!isStriking) PlaySimpleAnim({ShotAnim});
    return mName;
}

void VorEnemyAnimPos::TargePlateHit() {
    if (!HitAnim.empty()) Play(HitAnim, 1, /*force=*/true, /*queued=*/false);
}

float VorEnemyAnimPos::GetAnimLength(std::string_view name) const {
    const Ref<ClipState> state = mAnim->State(name);
    return state ? state->Length() : 0;
}

void VorEnemyAnimPos::SetEnable(bool enable) {
    if (mState) mState->Speed = enable ? mEnemy.TimeRate() * (mAnimEntry ? mAnimEntry->GetAnimRate() : 1) : 0;
}

} // namespace Vorlane

#pragma once

#include "app/Vor.h"
#include "engine/scene/SceneObject.h"

namespace Flint {
class Animator;
class ClipState;
} // namespace Flint

namespace Vorlane {

class VorEnemy;

/// Turns the elapsed part of an enemy's countdown into his clip and his place, so that all he does is timed against his
/// shot and follows his time rate, backwards too. A chain of small strategies does the work, each naming its successor.
/// The enemy makes a new one for each of his lives.
class VorEnemyAnimPos {
public:
    /// One stretch of an enemy's way. This base stands at the spawn point and changes nothing.
    class AnimBase {
    public:
        explicit AnimBase(VorEnemyAnimPos& parent) : mParent(parent) {}
        virtual ~AnimBase() = default;

        /// Empty leaves the clip as it is.
        virtual std::string GetAnimName([[maybe_unused]] float elapsed) { return {}; }
        virtual Flint::Vec3 GetPos([[maybe_unused]] float elapsed) { return mParent.InitPos(); }
        virtual float GetAnimRate() const { return 1; }
        /// Null stays with this one.
        virtual std::shared_ptr<AnimBase> GetNextAnimEntry([[maybe_unused]] float elapsed) { return nullptr; }
        virtual void Clear() {}
        virtual bool IsEntering() const { return false; }

    protected:
        VorEnemyAnimPos& mParent;
    };

    /// As a successor it ends the chain.
    class EmptyAnim final : public AnimBase {
    public:
        using AnimBase::AnimBase;
    };

    /// A strategy may name other clips for these.
    std::string DeathAnim = "dead";
    std::string HitAnim;
    std::string ShotAnim = "shot";

    VorEnemyAnimPos(VorEnemy& enemy, bool replay, Flint::Vec3 initPos);
    VorEnemyAnimPos(const VorEnemyAnimPos&) = delete;

    void Update(float timeToShoot);
    void SetNextAnimEntry(std::shared_ptr<AnimBase> nextEntry);
    void Clear();

    /// The clip that is playing is started again only by force.
    void Play(const std::string& name, float animRate, bool force, bool queued);
    /// Stays put and plays these one after the other. Answers the length of the first.
    float PlaySimpleAnim(const std::vector<std::string>& animList);
    /// Answers the clip's name.
    std::string Shot();
    void Death() { PlaySimpleAnim({DeathAnim}); }
    void TargePlateHit();
    /// 0 when there is no such clip.
    float GetAnimLength(std::string_view name) const;
    /// Lets the next Play start the same clip again.
    void ResetAnim() { mName.clear(); }

    void UpdateTimeRate() { SetEnable(true); }
    /// Disabled, the clip stands still.
    void SetEnable(bool enable);
    void SetTotalTime(float time) { mTotalTime = time; }

    VorEnemy& Enemy() const { return mEnemy; }
    Flint::SceneObject& EnemyTm() const { return mTm; }
    float TotalTime() const { return mTotalTime; }
    Flint::Vec3 InitPos() const { return mInitPos; }
    const std::shared_ptr<AnimBase>& AnimEntry() const { return mAnimEntry; }
    bool IsEntering() const { return mAnimEntry && mAnimEntry->IsEntering(); }

private:
    class SimpleAnim;
    class SlidingAnim;
    class StandingAimAnim;
    class WalkToAnim;
    class TargetAnim;

    VorEnemy& mEnemy;
    Flint::SceneObject& mTm;
    float mTotalTime;
    Flint::Ref<Flint::Animator> mAnim;
    Flint::Ref<Flint::ClipState> mState;
    std::string mName;
    Flint::Vec3 mInitPos;
    std::shared_ptr<AnimBase> mAnimEntry;
};

} // namespace Vorlane

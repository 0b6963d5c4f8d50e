#pragma once

#include "tools/drive/Driver.h"

#include <random>

namespace Vorlane {

class VorEnemy;
class VorNpcBase;
class VorTimeActionBase;

/// Perfect never errs. Human needs time to react, taps no faster than a thumb, and now and then misses. Idle does
/// nothing but what the guide asks.
BOOST_DEFINE_ENUM_CLASS(BotSkill, Perfect, Human, Idle)

/// Plays the running stage. It may read the scene, but acts by touches alone.
class Bot {
public:
    /// The bright part of the guide's highlight.
    static constexpr std::string_view GuideHole = "/Widgetry/TopMostLayer/Guide/Highlight/Texture";

    explicit Bot(Driver& driver, BotSkill skill = BotSkill::Perfect);

    /// Until a popup or the result screen is up; an error when that takes longer than `seconds`.
    void Play(float seconds = 1200);
    /// Until the condition holds, or as Play.
    void PlayUntil(const std::function<bool()>& condition, float seconds = 1200);

    /// A point of the screen at which a touch hits this NPC and nobody else; none while there is no such point.
    static std::optional<Flint::Vec2> AimAt(const VorNpcBase& npc);
    static Flint::Vec2 PointOnPlayer();
    /// Where a shot hits nobody.
    static Flint::Vec2 PointOnGround();

    /// Makes one move of what the guide's open step asks for, in a stage or on any screen.
    void FollowGuide();

    void SkillShot(bool left);
    /// Rests a finger on the player for long enough.
    void BulletTime();
    void Dodge(bool upward);

private:
    struct Sighting {
        Flint::Ref<VorEnemy> enemy;
        float time = 0;
    };

    bool IsOver() const;
    /// Makes at most one move, and steps at least one frame.
    void Act();
    /// The enemies that it has had time to notice, the most urgent first.
    std::vector<Flint::Ref<VorEnemy>> Threats();
    bool TryRings(VorTimeActionBase& action);
    bool TryDodge();
    bool TryBulletTime(const std::vector<Flint::Ref<VorEnemy>>& threats);
    bool TrySkillShot(const std::vector<Flint::Ref<VorEnemy>>& threats);
    bool TryShot(const std::vector<Flint::Ref<VorEnemy>>& threats);
    bool IsHandReady() const { return Flint::Time::Now() >= mNextMoveTime; }
    void RestHand();
    float ReactionTime() const;

    Driver& mDriver;
    BotSkill mSkill;
    /// Its own, so that the game's course does not depend on how often the bot rolls.
    std::minstd_rand mRandom;
    std::vector<Sighting> mSightings;
    float mNextMoveTime = 0;
    /// Since when a ring has been in plain sight.
    float mRingSeenTime = 0;
    /// How many seconds early it will touch the next ring.
    float mRingError = 0;
};

} // namespace Vorlane

/*
 * Plays a stage by turning its present state into taps and drags on the driver. PlayUntil repeats
 * Act, and a turn of Act follows an open guide, makes one move or steps the game. During a timed
 * action the only move is to answer its rings; otherwise dodging, bullet time, a skill shot and a
 * plain shot are tried in that order until one is made. The turns share the time of the next move,
 * the error for the next ring and the time at which each enemy was first seen, which together give
 * the bot its skill. Touch points are checked against the stage's own hit test.
 */
#include "tools/drive/Bot.h"

#include "combat/VorCivilian.h"
#include "combat/bosses/VorBossAPCEnemy.h"
#include "combat/bullet_time/VorBulletTime.h"
#include "combat/enemies/VorEnemy.h"
#include "combat/timed_actions/modules/DefenseModule.h"
#include "combat/timed_actions/modules/HostageModule.h"
#include "engine/host/Screen.h"
#include "engine/widgets/touch/TouchArea.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/controls/VorDodge.h"
#include "stage/controls/VorSkillShot.h"
#include "stage/player/VorPlayer.h"
#include "stage/script/VorStageCommand.h"
#include "stage/script/VorStagePhase.h"
#include "stage/spawning/VorSpawnList.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;

namespace Vorlane {
namespace {

constexpr float HumanReactionSeconds = 0.35f;
constexpr float HumanTapSeconds = 0.25f;
constexpr float PerfectTapSeconds = 0.06f;
// On average one shot in this many goes to the ground.
constexpr unsigned HumanTapsToAMiss = 20;
/// A skill shot is worth its charge when it saves this many taps.
constexpr int TapsWorthASkillShot = 4;
/// Bullet time is worth its charge against this many, or against a boss.
constexpr size_t CrowdWorthBulletTime = 3;
/// The standard deviation of a human's timing on a ring.
constexpr float HumanRingError = 0.13f;
/// Drags are this much longer than they need be.
constexpr float DragMargin = 1.5f;

bool IsBoss(const Ref<VorEnemy>& enemy) {
    return bool(enemy.As<VorBossEnemy>());
}

// A boss vehicle is left out while it is invincible, so that no shots are spent on it.
bool CanBeHurt(const Ref<VorEnemy>& enemy) {
    const auto vehicle = enemy.As<VorBossAPCEnemy>();
    return !enemy->Finished() && !(vehicle && vehicle->IsInvincible());
}

// Matches a mark only when its target is exactly the lane's spawn point.
bool IsMarked(const VorBossEnemy& boss, int lane) {
    const auto& marks = boss.AttackList();
    return std::ranges::find(marks, VorSceneData::GetSpawnPoint(lane), &VorBossAtkRange::TargetPos) != marks.end();
}

bool IsOnLeft(const VorNpcBase& npc) {
    return npc.SpawnIndex < VorSpawnList::StageMaxCount / 2;
}

/// The first of some points about a figure, from its chest outwards, that picks `index`.
std::optional<Vec2> PointThatPicks(int index, Vec3 feet) {
    // Six heights with three sideways offsets give up to 18 tries. Figures can overlap on the
    // screen, so the hit test decides whether a point really picks this one. The pause button is
    // left out, as a tap there would not reach the field.
    const VorStage& stage = *Vor::Stage;
    for (const float height : {1.1f, 1.5f, 0.7f, 0.3f, 1.8f, -0.9f}) {
        for (const float side : {0.f, -0.3f, 0.3f}) {
            const Vec2 point = stage.Hud().WorldToScreen(feet + Vec3(side, height, 0));
            const bool reachable = Rect{0, 0, Screen::Size().x, Screen::Size().y}.Contains(point) &&
                                   !stage.Hud().GetPauseButton()->Contains(point);
            if (reachable && stage.StageInput().GetTouchSpawnIndex(point) == index) return point;
        }
    }
    return std::nullopt;
}

} // namespace

// The frame number gives bots made at different moments of one run different random numbers.
Bot::Bot(Driver& driver, BotSkill skill)
    : mDriver(driver), mSkill(skill), mRandom(Clock::Seed() + uint32_t(Time::Frame())) {}

void Bot::Play(float seconds) {
    PlayUntil([] { return false; }, seconds);
}

void Bot::PlayUntil(const std::function<bool()>& condition, float seconds) {
    // IsOver takes a missing stage for a finished one, so without this wait the loop could end
    // before the stage has begun.
    mDriver.Until("a stage", [] { return Vor::Stage && Vor::Stage->Hud().Running(); });
    // Both conditions are checked before each turn and before the deadline, so a stage that ends
    // on a late last move still counts as ended.
    for (const float deadline = Time::Now() + seconds; !IsOver() && !condition(); Act()) {
        if (Time::Now() > deadline) throw DriveError("the stage does not end");
    }
}

bool Bot::IsOver() const {
    return !Vor::Stage || mDriver.TopLayer() != "Hud";
}

void Bot::FollowGuide() {
    using enum VorUserGuide::ResumeCondition;
    constexpr float ReadingSeconds = 0.3f;
    const VorUserGuide& guide = *Vor::UserGuide;
    mDriver.Wait(ReadingSeconds);
    // The guide can close during the wait, and then there is nothing left to follow.
    if (guide.GuideClosed()) return;
    if (!Vor::Stage || !Vor::Stage->FreezedByGuide()) return mDriver.TapAt(mDriver.CenterOf(*mDriver.Get(GuideHole)));
    if (guide.AwaitsTouch()) return mDriver.TapAt(PointOnGround());

    // The moves are mostly called directly, without the checks on charge and threats that Act's
    // own attempts make, as the frozen stage waits for this very move.
    switch (guide.Condition()) {
    case Kill:
        if (const std::optional<Vec2> point = AimAt(*guide.KillGuideEnemy())) mDriver.TapAt(*point);
        break;
    case SkillShot: {
        const std::vector<Ref<VorEnemy>> enemies = Vor::Stage->SpawnList().EnemyList().ToVector();
        return Bot::SkillShot(!enemies.empty() && IsOnLeft(*enemies.back()));
    }
    case BulletTime: return Bot::BulletTime();
    case Dodge:
        // Without a mark to flee from, the bot still has to show the move: up from lane 0, down
        // from any other.
        if (!TryDodge()) Bot::Dodge(/*upward=*/Vor::Stage->Dodge().OccupiedSpawnIndex() == 0);
        break;
    default:
        if (const auto action = Vor::Stage->TimeAction()) TryRings(*action);
    }
}

void Bot::Act() {
    if (!Vor::UserGuide->GuideClosed()) return FollowGuide();
    // Called even when the bot cannot act, as it notes when each enemy is first seen. Skipping it
    // would start their reaction times late.
    const std::vector<Ref<VorEnemy>> threats = Threats();
    const bool canAct = mSkill != BotSkill::Idle && IsHandReady() && !Vor::Stage->NotShootable();
    const auto action = Vor::Stage->TimeAction();
    const bool acted =
        canAct && (action ? TryRings(*action)
                          : TryDodge() || TryBulletTime(threats) || TrySkillShot(threats) || TryShot(threats));
    // A turn without a move must still advance the game, or PlayUntil would repeat it on the same
    // frame.
    if (!acted) mDriver.Step();
}

bool Bot::TryRings(VorTimeActionBase& action) {
    constexpr float PlainlyVisible = 0.9f, CameraSettleSeconds = 0.65f;
    const auto& rings = action.AimPanel().AimList();
    const auto isVisible = [](const auto& each) { return each->Panel->Alpha > PlainlyVisible; };
    // Moves along with the clock while no ring shows, and so stops at the last turn before one
    // appears. It comes before the check for an empty list so that a gap between rings resets it
    // too.
    if (std::ranges::none_of(rings, isVisible)) mRingSeenTime = Time::Now();
    if (rings.empty()) return false;
    // The ring that closes first: a delay of 0.5 with 0.4 remaining comes before no delay with 1.0
    // remaining.
    const VorShootAimPanel::AimTarget ring =
        **std::ranges::min_element(rings, {}, [](const auto& each) { return each->Delay + each->RemainTime; });

    // A head is shot whenever it shows, a swipe is not timed, and a lesson holds its ring until it is touched.
    const bool onHead = dynamic_cast<VorHostageAction::HostageModule*>(action.CurrentModule().get());
    const bool seen = ring.Panel->Alpha > PlainlyVisible && Time::Now() - mRingSeenTime >= ReactionTime();
    // The ring's full time less what remains is how long it has run. At a speed of 0.5 the full
    // time is 2 s, so with 1.2 s remaining it has run 0.8 s, which is enough.
    const bool steady = 1 / ring.AnimSpeed - ring.RemainTime > CameraSettleSeconds;
    const bool due = onHead ? seen && steady : ring.SlideMode ? seen : ring.RemainTime <= mRingError;
    if (!due && !Vor::Stage->FreezedByGuide()) return false;

    RestHand();
    // Drawn now for the next ring. A positive error taps early, as 0.1 does with 0.1 s remaining,
    // and a negative one taps late.
    if (mSkill == BotSkill::Human) mRingError = std::normal_distribution(0.f, HumanRingError)(mRandom);
    const Vec2 point = ring.Position() * Screen::Size();
    // Scaled by the screen's width although the swipe is vertical. Screen y grows upwards, so this
    // goes down.
    const Vec2 swipe(0, -Screen::Width() * VorGunfuAction::DefenseModule::SwipeDist * DragMargin);
    ring.SlideMode ? mDriver.Drag(point, point + swipe) : mDriver.TapAt(point);
    return true;
}

bool Bot::TryDodge() {
    const Ref<VorBossEnemy> boss = Vor::Stage->SpawnList().BossEnemy();
    const int lane = Vor::Stage->Dodge().OccupiedSpawnIndex();
    if (!boss || !IsMarked(*boss, lane)) return false;
    const VorBossAtkRange& mark = boss->AttackList().front();
    // How long the mark has been showing: with a total of 1.5 s and 1.3 s remaining it is 0.2 s,
    // too soon for a human. The list cannot be empty here, as the bot's lane was found in it.
    if (mark.TotalTime() - mark.RemainTime() < ReactionTime()) return false;

    // The middle lane is tried first. The bot's own lane is marked and so drops out by itself, and
    // when all three are marked the turn is left to an attack.
    for (const int refuge : {1, 0, 2}) {
        if (IsMarked(*boss, refuge)) continue;
        Dodge(/*upward=*/refuge > lane);
        return true;
    }
    return false;
}

void Bot::Dodge(bool upward) {
    const Vec2 start = PointOnPlayer();
    RestHand();
    mDriver.Drag(start,
                 start + Vec2(0, Screen::Width() * VorDodge::DodgeDragDist * (upward ? DragMargin : -DragMargin)));
}

bool Bot::TryBulletTime(const std::vector<Ref<VorEnemy>>& threats) {
    const VorStage& stage = *Vor::Stage;
    const bool ready = !stage.BulletTime().Disabled() && stage.BulletTime().Step() == BulletStep::None &&
                       stage.Player()->Stat().bulletTimeCount > 0 && !stage.Phase().IsMapChanging();
    if (!ready || (threats.size() < CrowdWorthBulletTime && std::ranges::none_of(threats, IsBoss))) return false;
    // PointOnPlayer would fall back to a point that may not pick the player, so the move is given
    // up here instead.
    if (!PointThatPicks(VorStageInput::PlayerIndex, stage.Player()->Position())) return false;
    BulletTime();
    return true;
}

void Bot::BulletTime() {
    const Vec2 point = PointOnPlayer();
    // A drag that ends where it starts is a long press, held beyond the time that bullet time asks
    // for.
    mDriver.Drag(point, point, VorBulletTime::PressTime * DragMargin);
}

float Bot::ReactionTime() const {
    return mSkill == BotSkill::Human ? HumanReactionSeconds : 0;
}

std::vector<Ref<VorEnemy>> Bot::Threats() {
    std::vector<Ref<VorEnemy>> enemies = Vor::Stage->SpawnList().EnemyList().ToVector();
    std::erase_if(enemies, std::not_fn(CanBeHurt));
    // Enemies that are gone or cannot be hurt are forgotten, so one that becomes vulnerable again
    // has to be noticed anew.
    std::erase_if(mSightings,
                  [&](const Sighting& seen) { return std::ranges::find(enemies, seen.enemy) == enemies.end(); });
    for (const Ref<VorEnemy>& enemy : enemies) {
        if (std::ranges::find(mSightings, enemy, &Sighting::enemy) == mSightings.end())
            mSightings.push_back({enemy, Time::Now()});
    }

    std::vector<Ref<VorEnemy>> threats;
    for (const auto& [enemy, time] : mSightings) {
        if (Time::Now() - time >= ReactionTime() && !enemy->AnimPos().IsEntering()) threats.push_back(enemy);
    }
    // False sorts before true, so bosses come last even when they shoot sooner. Within each group
    // the next to shoot leads, and ties keep the order of sighting.
    std::ranges::stable_sort(threats, {},
                             [](const auto& enemy) { return std::pair(IsBoss(enemy), enemy->TimeToShoot()); });
    return threats;
}

bool Bot::TrySkillShot(const std::vector<Ref<VorEnemy>>& threats) {
    const VorStage& stage = *Vor::Stage;
    if (stage.SkillShot().Disabled() || stage.SkillShot().AvailableShot() < 1 || threats.empty()) return false;
    const bool left = IsOnLeft(*threats.front());
    const PlayerStat& stat = stage.Player()->Stat();
    const auto isOnThatSide = [left](const auto& npc) { return IsOnLeft(*npc) == left; };
    // A civilian on the side of the most urgent threat rules the shot out, unless the player's
    // stats lift that.
    if (!stat.npcNoSkillShot && std::ranges::any_of(stage.SpawnList().CivilianList(), isOnThatSide)) return false;

    int savedTaps = 0;
    for (const Ref<VorEnemy>& enemy : threats) {
        // Rounds up to whole taps, counting no more damage than the enemy has health. With 25
        // health, a skill attack of 20 and an attack of 8 it is (20 + 7) / 8 = 3 taps.
        if (isOnThatSide(enemy)) savedTaps += (std::min(enemy->CurrentHp(), stat.skillAtk) + stat.atk - 1) / stat.atk;
    }
    const bool isTheGoal = stage.MissionData() && stage.MissionData()->goalType == StageGoalType::SkillShot;
    // A mission that asks for skill shots waives the number of saved taps, but not the ban on
    // shooting left in versus mode.
    if ((savedTaps < TapsWorthASkillShot && !isTheGoal) || (left && stage.Command().IsVersusMode())) return false;
    if (!PointThatPicks(VorStageInput::PlayerIndex, stage.Player()->Position())) return false;
    SkillShot(left);
    return true;
}

void Bot::SkillShot(bool left) {
    const Vec2 start = PointOnPlayer();
    RestHand();
    mDriver.Drag(start,
                 start + Vec2(Screen::Width() * VorSkillShot::SkillDragDist * (left ? -DragMargin : DragMargin), 0));
}

bool Bot::TryShot(const std::vector<Ref<VorEnemy>>& threats) {
    for (const Ref<VorEnemy>& enemy : threats) {
        const std::optional<Vec2> point = AimAt(*enemy);
        // An enemy that cannot be picked from any point is passed over for the next most urgent
        // one.
        if (!point) continue;
        RestHand();
        mDriver.TapAt(mSkill == BotSkill::Human && mRandom() % HumanTapsToAMiss == 0 ? PointOnGround() : *point);
        return true;
    }
    return false;
}

void Bot::RestHand() {
    // Moves that call this do so before their gesture, so the time that the gesture takes counts
    // towards the pause.
    mNextMoveTime = Time::Now() + (mSkill == BotSkill::Human ? HumanTapSeconds : PerfectTapSeconds);
}

std::optional<Vec2> Bot::AimAt(const VorNpcBase& npc) {
    return PointThatPicks(npc.SpawnIndex, npc.Position());
}

Vec2 Bot::PointOnPlayer() {
    const Vec3 feet = Vor::Player->Position();
    // The guide's moves come here without checking that the player can be picked, so a point above
    // the feet stands in when none does.
    return PointThatPicks(VorStageInput::PlayerIndex, feet).value_or(Vor::Stage->Hud().WorldToScreen(feet + Axis::Up));
}

Vec2 Bot::PointOnGround() {
    // The middle of the screen, just above its lower edge: (640, 21.6) at 1280x720.
    return Screen::Size() * Vec2(0.5f, 0.03f);
}

} // namespace Vorlane

#include "tools/drive/Bot.h"

#include "combat/VorCivilian.h"
#include "combat/enemies/VorEnemy.h"
#include "engine/host/Screen.h"
#include "engine/widgets/touch/TouchArea.h"
#include "stage/VorStage.h"
#include "stage/controls/VorSkillShot.h"
#include "stage/player/VorPlayer.h"
#include "stage/script/VorStageCommand.h"
#include "stage/spawning/VorSpawnList.h"

namespace Vorlane {
namespace {

constexpr float HumanReactionSeconds = 0.35f;
constexpr float HumanTapSeconds = 0.25f;
constexpr float PerfectTapSeconds = 0.06f;
constexpr unsigned HumanTapsToAMiss = 20;
/// A skill shot is worth its charge when it saves this many taps.
constexpr int TapsWorthASkillShot = 4;

bool IsOnLeft(const VorNpcBase& npc) {
    return npc.SpawnIndex < VorSpawnList::StageMaxCount / 2;
}

/// The first of some points about a figure, from its chest outwards, that picks `index`.
std::optional<Vec2> PointThatPicks(int index, Vec3 feet) {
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

Bot::Bot(Driver& driver, BotSkill skill)
    : mDriver(driver), mSkill(skill), mRandom(Clock::Seed() + uint32_t(Time::Frame())) {}

void Bot::Play(float seconds) {
    PlayUntil([] { return false; }, seconds);
}

void Bot::PlayUntil(const std::function<bool()>& condition, float seconds) {
    mDriver.Until("a stage", [] { return Vor::Stage && Vor::Stage->Hud().Running(); });
    for (const float deadline = Time::Now() + seconds; !IsOver() && !condition(); Act()) {
        if (Time::Now() > deadline) throw DriveError("the stage does not end");
    }
}

bool Bot::IsOver() const {
    return !Vor::Stage || mDriver.TopLayer() != "Hud";
}

void Bot::Act() {
    const std::vector<Ref<VorEnemy>> threats = Threats();
    const bool canAct = mSkill != BotSkill::Idle && IsHandReady() && !Vor::Stage->NotShootable();
    if (!canAct || !(TrySkillShot(threats) || TryShot(threats))) mDriver.Step();
}

std::vector<Ref<VorEnemy>> Bot::Threats() {
    std::vector<Ref<VorEnemy>> enemies = Vor::Stage->SpawnList().EnemyList();
    std::erase_if(enemies, [](const auto& enemy) { return enemy->Finished(); });
    std::erase_if(mSightings,
                  [&](const Sighting& seen) { return std::ranges::find(enemies, seen.enemy) == enemies.end(); });
    for (const Ref<VorEnemy>& enemy : enemies) {
        if (std::ranges::find(mSightings, enemy, &Sighting::enemy) == mSightings.end())
            mSightings.push_back({enemy, Time::Now()});
    }

    std::vector<Ref<VorEnemy>> threats;
    const float reaction = mSkill == BotSkill::Human ? HumanReactionSeconds : 0;
    for (const auto& [enemy, time] : mSightings) {
        if (Time::Now() - time >= reaction && !enemy->AnimPos().IsEntering()) threats.push_back(enemy);
    }
    std::ranges::stable_sort(threats, {}, [](const auto& enemy) { return enemy->TimeToShoot(); });
    return threats;
}

bool Bot::TrySkillShot(const std::vector<Ref<VorEnemy>>& threats) {
    const VorStage& stage = *Vor::Stage;
    if (stage.SkillShot().Disabled() || stage.SkillShot().AvailableShot() < 1 || threats.empty()) return false;
    const bool left = IsOnLeft(*threats.front());
    const PlayerStat& stat = stage.Player()->Stat();
    const auto isOnThatSide = [left](const auto& npc) { return IsOnLeft(*npc) == left; };
    if (!stat.npcNoSkillShot && std::ranges::any_of(stage.SpawnList().CivilianList(), isOnThatSide)) return false;

    int savedTaps = 0;
    for (const Ref<VorEnemy>& enemy : threats) {
        if (isOnThatSide(enemy)) savedTaps += (std::min(enemy->CurrentHp(), stat.skillAtk) + stat.atk - 1) / stat.atk;
    }
    const bool isTheGoal = stage.MissionData() && stage.MissionData()->goalType == StageGoalType::SkillShot;
    if ((savedTaps < TapsWorthASkillShot && !isTheGoal) || (left && stage.Command().IsVersusMode())) return false;
    if (!PointThatPicks(VorStageInput::PlayerIndex, stage.Player()->Position())) return false;
    SkillShot(left);
    return true;
}

void Bot::SkillShot(bool left) {
    const Vec2 start = PointOnPlayer();
    RestHand();
    mDriver.Drag(start, start + Vec2(Screen::Width() * VorSkillShot::SkillDragDist * (left ? -1.5f : 1.5f), 0));
}

bool Bot::TryShot(const std::vector<Ref<VorEnemy>>& threats) {
    for (const Ref<VorEnemy>& enemy : threats) {
        const std::optional<Vec2> point = AimAt(*enemy);
        if (!point) continue;
        RestHand();
        mDriver.TapAt(mSkill == BotSkill::Human && mRandom() % HumanTapsToAMiss == 0 ? PointOnGround() : *point);
        return true;
    }
    return false;
}

void Bot::RestHand() {
    mNextMoveTime = Time::Now() + (mSkill == BotSkill::Human ? HumanTapSeconds : PerfectTapSeconds);
}

std::optional<Vec2> Bot::AimAt(const VorNpcBase& npc) {
    return PointThatPicks(npc.SpawnIndex, npc.Position());
}

Vec2 Bot::PointOnPlayer() {
    const Vec3 feet = Vor::Player->Position();
    return PointThatPicks(VorStageInput::PlayerIndex, feet).value_or(Vor::Stage->Hud().WorldToScreen(feet + Axis::Up));
}

Vec2 Bot::PointOnGround() {
    return Screen::Size() * Vec2(0.5f, 0.03f);
}

} // namespace Vorlane

/*
 * Turns a command line into calls on the stage's spawn list, spawner, dodge control and script.
 * The line is split and lower-cased, each piece becomes a key with an optional value, and the key
 * picks the action. Commands run in the order written, so "attack" and "dodge" take effect only
 * when a boss already stands on the field. Versus mode is kept here and passed on to the scene
 * data, the player, the dodge control and the spawn list.
 */
#include "stage/script/VorStageCommand.h"

#include "app/dev/VorDebug.h"
#include "combat/bosses/VorBossAgentEnemy.h"
#include "combat/timed_actions/VorHostageAction.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/controls/VorDodge.h"
#include "stage/player/VorPlayer.h"
#include "stage/script/VorStagePhase.h"
#include "stage/spawning/VorSpawner.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

void VorStageCommand::ExecuteCommand(std::string_view commandLine) {
    for (const std::string_view command : Text::Split(commandLine, ';')) {
        // The try sits inside the loop, so a bad number costs just its own command and the later
        // ones still run.
        try {
            ExecuteSingle(ParseCommand(Text::Lower(command)));
        } catch (const ParseError& error) {
            VorDebug::LogWarn("Skipped the stage command {0}: {1}", command, error.what());
        }
    }
}

VorStageCommand::CommandPair VorStageCommand::ParseCommand(std::string_view command) {
    // Without "=" the position is npos and the key is the whole text. "a=b=c" splits at the first
    // "=" into "a" and "b=c".
    const size_t equals = command.find('=');
    CommandPair pair{Text::Trim(command.substr(0, equals)), std::nullopt};
    if (equals != command.npos) pair.second = Text::Trim(command.substr(equals + 1));
    return pair;
}

float VorStageCommand::SplitTimeValue(std::string_view value, std::string& subCommand) {
    const std::vector<std::string_view> pieces = Text::Split(value, '/');
    subCommand = pieces.size() > 1 ? pieces[1] : "";
    return Parsed<float>(pieces[0]);
}

void VorStageCommand::ExecuteSingle(const CommandPair& commandPair) {
    const std::string& key = commandPair.first;
    const std::string value = commandPair.second.value_or("");
    if (key == "spawn") {
        SpawnBoss(value);
    } else if (key == "attack") {
        std::string subCommand;
        const float seconds = SplitTimeValue(value, subCommand);
        if (const auto boss = mStage.SpawnList().BossEnemy()) boss->SetAttackModify(seconds, subCommand);
    } else if (key == "hostage") {
        mHostageActionEntered = true;
        VorHostageAction::StartHostageAction(KExtenstion::ToIntSafe(value, 0));
    } else if (key == "dodge") {
        const auto percent = Parsed<float>(value);
        if (const auto rival = mStage.SpawnList().BossEnemy().As<VorBossAgentEnemy>())
            rival->SetDodgeProbability(percent);
    } else if (key == "map") {
        // This just sets the move up; the phase ticks it from its next Update. The name arrives in
        // lower case.
        mStage.Phase().ChangeNextMap(value);
    }
}

void VorStageCommand::SpawnBoss(std::string_view kind) {
    if ((kind != "apc" && kind != "boss") || mStage.SpawnList().BossEnemy()) return;
    // The mode comes first, because switching it on clears the field and would take the new boss
    // too.
    SetVersusMode(true);
    mStage.Spawner().ForceSpawnEnemies(VorBossEnemy::BossSpawnIndex, kind == "apc" ? EnemyType::APC : EnemyType::Boss);
}

void VorStageCommand::SetVersusMode(bool versus) {
    // Setting the same mode again must not empty the field or move the player a second time.
    if (std::exchange(mVersusMode, versus) == versus) return;
    VorSceneData::OverrideVersusMode(versus);
    MovePlayerTo(VorSceneData::PlayerPos());
    mStage.Player()->SetTouchBox(versus);
    mStage.Dodge().SetEnabled(versus);
    mStage.SpawnList().SetVersusMode(versus);
}

void VorStageCommand::MovePlayerTo(Vec3 target) const {
    constexpr float NearEnough = 0.1f, MoveSeconds = 0.4f;
    const Ref<VorPlayer> player = mStage.Player();
    const Vec3 start = player->Position();
    if (glm::distance(start, target) <= NearEnough) return;

    player->Anim().Dodge(target);
    // Both callbacks outlive this call, so they hold the player by Ref and the two points by
    // value.
    KExtenstion::FloatLerp(
        player, 0, 1, MoveSeconds, [=](float t) { player->Object().SetPosition(glm::mix(start, target, t)); },
        [player] { player->Anim().RotateToTarget(VorSceneData::GetSpawnPoint(VorBossEnemy::BossSpawnIndex)); });
}

} // namespace Vorlane

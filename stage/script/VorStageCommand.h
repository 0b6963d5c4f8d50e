#pragma once

#include "app/Vor.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace Vorlane {

/// Runs the command line with which a row of the script may begin, such as "spawn=boss;attack=-0.5/2", and remembers
/// whether the field has become a boss fight. Unknown commands are ignored; one with an unreadable number is logged.
class VorStageCommand {
public:
    /// The key, and what follows the "=".
    using CommandPair = std::pair<std::string, std::optional<std::string>>;

    explicit VorStageCommand(VorStage& stage) : mStage(stage) {}

    void ExecuteCommand(std::string_view commandLine);
    static CommandPair ParseCommand(std::string_view command);
    void ExecuteSingle(const CommandPair& commandPair);
    /// "1.5/3" is 1.5 with the sub-command "3". Throws a ParseError.
    static float SplitTimeValue(std::string_view value, std::string& subCommand);

    /// Face to face: the player moves to the left, where he can dodge between three lanes.
    void SetVersusMode(bool versus);

    bool IsVersusMode() const { return mVersusMode; }
    bool HostageActionEntered() const { return mHostageActionEntered; }

private:
    void SpawnBoss(std::string_view kind);
    void MovePlayerTo(Flint::Vec3 target) const;

    VorStage& mStage;
    bool mVersusMode = false;
    bool mHostageActionEntered = false;
};

} // namespace Vorlane

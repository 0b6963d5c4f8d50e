#pragma once

#include "app/model/Payloads.h"
#include "app/model/StageId.h"
#include "tools/drive/Driver.h"

/// Quick ways to the middle of the game, for tests and measurements that are about something else. They reach into the
/// game instead of touching it.
namespace Vorlane::Shortcuts {

/// From the logo to a lobby with no popups left and every lesson of the guide taken.
void SkipToLobby(Driver& driver);
/// Waits for the login and marks every lesson of the guide as given, as for a player who has long finished it. The
/// login's popups still come.
void AfterTheGuide(Driver& driver);
/// Answers the popups of the login until the lobby is free.
void DismissLoginPopups(Driver& driver);
/// Starts a stage as its screen would, and waits until shots count.
VorStage& StartStage(Driver& driver, StageId stageId, std::string shapeId = {});
VorStage& StartStage(Driver& driver, StageStartInfo startInfo);

} // namespace Vorlane::Shortcuts

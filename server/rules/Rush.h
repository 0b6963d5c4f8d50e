#pragma once

#include "server/Request.h"

/// The day's rush: four stages in a row, in which a hero who falls is out until the next day.
namespace Vorlane::Server::Rush {

/// The story stage whose clearing opens the rush.
inline constexpr int OpeningStage = 4;

/// Draws up a new rush when the player's is of an earlier day.
void TurnDay(Request& request);
/// The stages depend on the day alone, and their difficulties on how far the player has come in the story.
void DrawUp(Request& request);

S_Rush Show(Request& request, const C_Rush& packet);

/// Whether that is the stage to play next.
bool IsNext(const RushInfo& rush, int packedStageId);
/// What the next slot pays: the reward of the row that has the slot's number, whichever stage stands in it.
int NextReward(const Request& request);

/// A skin stands and falls with its hero.
bool IsUsedUp(const Request& request, std::string_view shapeId);
void UseUp(Request& request, std::string_view shapeId);

} // namespace Vorlane::Server::Rush

#pragma once

#include "server/Request.h"

/// The ranking seasons. They are numbered from this server's first, and each ends on the next boundary of the
/// datasheet's cycle. Nothing runs on a timer: the first request after a season's end begins the next one, and a
/// player is rewarded when they are next heard from.
namespace Vorlane::Server::Seasons {

/// The story stage whose clearing opens the ranking.
inline constexpr int OpeningStage = 8;

/// Sets the request's season, beginning a new one when the last is over.
void Turn(Request& request);
/// Ends the running season at once.
void EndNow(Request& request);
/// Rewards the player for the ranks of a season that is over, and clears its records from the account.
void Settle(Request& request);

/// The ranks around the player's own, or a page of ranks above or below.
S_LeaderBoard ShowLeaderBoard(Request& request, const C_LeaderBoard& packet);

} // namespace Vorlane::Server::Seasons

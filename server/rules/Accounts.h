#pragma once

#include "server/Request.h"

/// Who a player is: logging in, names, the game services' identity and moving to another device.
namespace Vorlane::Server::Accounts {

/// Finds the request's player: the one that the platform id is bound to, else the one of the account id, else a new
/// one.
void Identify(Request& request, const C_Login& packet);
/// Opens a session for that player and gathers what the lobby shows first.
S_Login Login(Request& request, const C_Login& packet);

/// Takes all progress from the player, who keeps their id, name and developer grant.
void Reset(Request& request);

S_Rename Rename(Request& request, const C_Rename& packet);
S_Bind Bind(Request& request, const C_Bind& packet);
/// Without a code, hands one out; with one, names the account that it was handed to.
S_DeviceLink DeviceLink(Request& request, const C_DeviceLink& packet);
S_SyncFlags SyncFlags(Request& request, const C_SyncFlags& packet);

/// Whether the player may try a code. Wrong guesses are limited for each account and, since accounts cost nothing,
/// for all of them together.
bool MayGuess(Request& request);

} // namespace Vorlane::Server::Accounts

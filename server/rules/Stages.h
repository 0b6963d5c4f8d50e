#pragma once

#include "server/Request.h"

/// A run, from its start to its gold.
namespace Vorlane::Server::Stages {

/// Checks the stage's lock and the player's equipment, and forms the run's stats.
S_StageStart Start(Request& request, const C_StageStart& packet);
/// Once a run for gold or an ad; in a rush also with each hero that is left.
S_StageRevival Revive(Request& request, const C_StageRevival& packet);
/// Judges the result, keeps records and pays. The same run gets the same answer again, and is paid once.
S_StageResult Finish(Request& request, const C_StageResult& packet);
/// Pays a finished run's gold a second time, once, for an ad.
S_StageVideoAds ClaimAdGold(Request& request, const C_StageVideoAds& packet);

} // namespace Vorlane::Server::Stages

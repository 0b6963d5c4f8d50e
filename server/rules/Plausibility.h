#pragma once

#include "server/Request.h"

/// Tells a result that the game could have produced from one that it could not. The figures are held against each
/// other and against the datasheet, never against the clock: a run may be paused, or played faster than real time.
namespace Vorlane::Server::Plausibility {

bool IsPossible(const Request& request, const Run& run, const C_StageResult& result);

} // namespace Vorlane::Server::Plausibility

#pragma once

#include "engine/core/Event.h"

namespace Vorlane::VorNetworkHandler {

/// Tells the player of a failure that is the link's own, runs `followAction` when the popup closes, and answers true.
/// Any other number is the caller's to explain: `followAction` runs at once and the answer is false. An expired
/// session ends the game instead, and with `askRetry` a time-out becomes a question.
bool HandleError(int error, Flint::Action followAction = {}, Flint::Action askRetry = {});

} // namespace Vorlane::VorNetworkHandler

#pragma once

#include "app/model/DataEnums.h"

namespace Vorlane {

/// Tells the server of a deed that only the game can see, unless the account has it already. Nothing waits for the
/// answer; a report that fails is made again the next time.
void ReportAchieveFlag(AchievementCondition deed);

} // namespace Vorlane

/*
 * Both hooks are empty, so calling them has no effect.
 */
#include "app/platform/VorEventTracking.h"

namespace Vorlane {

void VorEventTracking::TrackLaunch() {}

void VorEventTracking::TrackTutorialCompleted() {}

} // namespace Vorlane

#pragma once

#include "app/model/Payloads.h"

namespace Vorlane {

/// The screen of the day's rush. TODO(#11): this is only what the login and the stage ask of it.
class VorRushModeUI {
public:
    /// The day's state, as the server last told it.
    static inline std::shared_ptr<RushInfo> LastRushInfo;
};

} // namespace Vorlane

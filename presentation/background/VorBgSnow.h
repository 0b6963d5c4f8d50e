#pragma once

#include "presentation/background/VorBgBase.h"

namespace Vorlane {

/// The rail yard, whose snow takes no notice of the stage.
class VorBgSnow : public VorBgBase {
    FLINT_BEHAVIOUR(VorBgSnow, VorBgBase)
};

} // namespace Vorlane

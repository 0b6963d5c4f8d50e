#pragma once

#include "app/Vor.h"

namespace Vorlane {

class VorNpcBase;

/// A sequence that takes the stage over. TODO(#10): this is only what the stage asks of it.
class VorTimeActionBase {
public:
    virtual ~VorTimeActionBase() = default;

    virtual void Update(float deltaTime) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool NotShootable() const = 0;
    virtual bool TimePaused() const = 0;
    virtual void OnNpcDeath(VorNpcBase& npc) = 0;
    virtual void OnStageFinished(bool success) = 0;
    virtual void Finish() = 0;
};

} // namespace Vorlane

#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Gives the label on its object a smaller room to shrink into while its owner has scaled it up for a moment, such as
/// a clock that pulses, so that the scaled text still fits the plate behind it. It follows the scale each frame.
class VorScaledRoom : public Flint::Behaviour {
public:
    /// In the label's own units; the label's pivot stays where it is.
    Flint::Vec2 Room;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Flint::Vec2 mOwnRoom;

    FLINT_BEHAVIOUR(VorScaledRoom, Flint::Behaviour, Room)
};

} // namespace Vorlane

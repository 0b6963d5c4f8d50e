#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Passes on the events of the clips that the animator on its object plays.
class VorAnimEvent : public Flint::Behaviour {
public:
    Flint::Event<> OnDeadEvent;
    Flint::Event<> OnFireEvent;
    Flint::Event<int> OnSkillEvent;

    void OnDead() const { OnDeadEvent(); }
    void OnFire() const { OnFireEvent(); }
    void OnSkill(int value) const { OnSkillEvent(value); }

private:
    void OnCreate() override;
};

} // namespace Vorlane

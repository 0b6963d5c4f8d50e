#pragma once

#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Draws an empty outline on the hearts' plate for each heart lost since the stage began, beside the hearts that are
/// left, so that a plate that has lost them all still says what it held. The player switches the hearts and slides
/// their row; this only follows them, each frame. It lives on the HUD's hearts plate and starts counting afresh each
/// time the HUD comes back for a stage.
class VorHeartOutlines : public Flint::Behaviour {
protected:
    void OnCreate() override;
    void OnEnable() override { mMostHearts = 0; }
    void OnLateUpdate() override;

private:
    Flint::Ref<Flint::SceneObject> mSlide;
    std::vector<Flint::Ref<Flint::SceneObject>> mHearts;
    std::vector<Flint::Ref<Flint::SceneObject>> mOutlines;
    int mMostHearts = 0;

    FLINT_BEHAVIOUR(VorHeartOutlines, Flint::Behaviour)
};

} // namespace Vorlane

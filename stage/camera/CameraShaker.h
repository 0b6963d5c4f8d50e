#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Shakes a camera about the place where it stood, less and less, and puts it back. It is enabled only while it works,
/// and heeds neither time rates nor the pause.
class CameraShaker : public Flint::Behaviour {
public:
    void Shake(const Flint::Ref<Flint::SceneObject>& cameraTm, float power, float duration, float delay);

private:
    void OnLateUpdate() override;

    Flint::Ref<Flint::SceneObject> mCameraTm;
    Flint::Vec3 mOrgPos;
    Flint::Vec3 mRightward;
    Flint::Vec3 mUpward;
    float mDuration = 0;
    float mElapsed = 0;
    float mPower = 0;
    float mDelay = 0;
};

} // namespace Vorlane

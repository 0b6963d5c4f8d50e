#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/widgets/touch/TouchListener.h"

namespace Vorlane {

class VorGunMesh;
class VorPlayer;

/// On a touch area over a shown model: a drag turns the model, a flick lets it spin on, and a tap makes a hero shoot,
/// a gun flash or anything else pulse.
class VorModelTouchpad : public Flint::Behaviour, public Flint::TouchListener {
public:
    static constexpr float ReturnToIdleTime = 3;

    bool DragToRotate = true;
    bool ClickToShot = true;
    /// Degrees a second, taken off the yaw until the player turns the model himself.
    float AutoRotate = 0;
    bool ReturnToIdle = true;

    void SetPlayer(const Flint::Ref<VorPlayer>& player);
    void SetGun(const Flint::Ref<VorGunMesh>& gun);
    void SetEtcAsset(const Flint::Ref<Flint::SceneObject>& asset);
    /// Both ways.
    void Link(VorModelTouchpad& other);

    void OnClick() override;
    bool TakesDrags() const override { return true; }
    void OnDragStart() override { mDragging = true; }
    void OnDrag(Flint::Vec2 delta) override;
    void OnDragEnd() override;

protected:
    void OnUpdate() override;

private:
    void Tap();
    void Turn(float degrees);

    Flint::Ref<VorPlayer> mPlayer;
    Flint::Ref<VorGunMesh> mGun;
    /// What is turned: the hero, the gun or the other thing.
    Flint::Ref<Flint::SceneObject> mTm;
    Flint::Ref<VorModelTouchpad> mLinkedTouchPad;

    /// Screen pixels a second.
    float mDragSpeed = 0;
    bool mDragging = false;
    float mDragTime = 0;
    float mIdleTime = 0;
};

} // namespace Vorlane

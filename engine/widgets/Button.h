#pragma once

#include "engine/widgets/touch/TouchArea.h"
#include "engine/widgets/touch/TouchListener.h"

namespace Flint {

/// A touch area that is clicked, and looks pressed or disabled. Its face is its object's first sprite; pressed, it
/// darkens and moves onto the face's shadow.
class Button : public TouchArea, public TouchListener {
public:
    Event<> Clicked;

    /// What takes on the looks, with all below it. None is the button's own object; ".." takes in a caption beside it.
    Ref<SceneObject> Dresses;
    /// The face while it is disabled; empty keeps the usual one.
    std::string DisabledSprite;
    Color PressedTint{0.8f, 0.8f, 0.8f, 1};
    Color DisabledTint = Color::FromHex(0x8A99BD);

    /// A disabled button still keeps touches from what lies beneath; `SetEnabled(false)` lets them through.
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool interactable);
    void SetNormalSprite(std::string name);

protected:
    void OnCreate() override { Dress(); }
    void OnDisable() override { OnPress(false); }
    void OnPress(bool down) override;
    void OnClick() override;

private:
    void Dress();

    bool mInteractable = true;
    bool mPressed = false;

    FLINT_BEHAVIOUR(Button, TouchArea, Dresses, DisabledSprite, PressedTint, DisabledTint, mInteractable)
};

} // namespace Flint

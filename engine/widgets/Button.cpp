/*
 * Turns the pressed and interactable states into a look. Changes of either end in Dress, which
 * works out the whole look afresh, so the order of the changes does not matter.
 */
#include "engine/widgets/Button.h"

#include "engine/scene/BehaviourType.h"
#include "engine/widgets/Sprite.h"

namespace Flint {
namespace {

const Vec2 PressWithoutShadow{1, -2};

} // namespace

FLINT_REGISTER(Button);

void Button::SetInteractable(bool interactable) {
    mInteractable = interactable;
    Dress();
}

void Button::SetNormalSprite(std::string name) {
    if (const Ref<Sprite> face = Object().Get<Sprite>()) face->Name = std::move(name);
}

void Button::OnPress(bool down) {
    // Repeated reports of the same state, as from OnDisable on an unpressed button, change
    // nothing.
    if (std::exchange(mPressed, down) != down) Dress();
}

void Button::OnClick() {
    if (mInteractable) Clicked();
}

void Button::Dress() {
    const Ref<Sprite> face = Object().Get<Sprite>();
    if (face) face->StandIn = mInteractable ? "" : DisabledSprite;

    // A disabled button keeps track of presses but does not look pressed.
    const bool sunk = mPressed && mInteractable;
    const Ref<WidgetLook> look = (Dresses ? *Dresses : Object()).GetOrAdd<WidgetLook>();
    look->Tint = sunk ? PressedTint : mInteractable ? Color::White() : DisabledTint;
    // Without a face or a shadow to move onto, it moves by a fixed small step.
    look->Shift = !sunk ? Vec2() : face && face->Shadow != Vec2() ? face->Shadow : PressWithoutShadow;
}

} // namespace Flint

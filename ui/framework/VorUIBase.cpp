/*
 * Closes and fades a screen, and finds its widgets by path for the static helpers. Closing takes
 * the screen off the manager's stack first and destroys its object after that, so a screen that is
 * fading out is still in the scene but no longer a layer.
 */
#include "ui/framework/VorUIBase.h"

#include "app/Vor.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "ui/framework/VorUIManager.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

void VorUIBase::Close(bool immediate) {
    // Comes before the destruction, because the manager asks this screen whether it is full-screen
    // and compares it with its top layer.
    Vor::UIManager->RemoveLayer(*this, immediate);
    // A hidden screen could not run its fade, and would stay for ever.
    if (immediate || !Object().ActiveInHierarchy()) return Object().Destroy();
    // The callback holds the object itself and does not reach it through this screen.
    SetVisible(false, CloseFadeSec, [object = Ref(Object())] { object->Destroy(); });
}

void VorUIBase::LocalizeStatic() {
    VorUIManager::Localize(*this);
}

void VorUIBase::OnBackButton() {
    Vor::Assets->UISound2.Play();
    Close();
}

void VorUIBase::SetVisible(bool visible, float duration, Action onFinish) {
    const auto setAlpha = [panel = Panel](float alpha) { panel->Alpha = alpha; };
    // Starts from the present alpha, so a fade that begins at 0.4 runs on from there without a
    // jump.
    KExtenstion::FloatLerp(this, Panel->Alpha, visible ? 1 : 0, duration, setAlpha, std::move(onFinish));
}

void VorUIBase::EnableColliders(bool enabled) {
    for (const Ref<TouchArea>& area : Object().GetAllInChildren<TouchArea>(Among::All))
        area->SetEnabled(enabled);
}

void VorUIBase::ButtonAction(const ObjectRef& base, std::string_view path, Action action) {
    if (const Ref<Button> button = base->Find<Button>(path)) button->Clicked.Set(std::move(action));
}

void VorUIBase::SetLabel(const ObjectRef& base, std::string_view path, std::string text, std::optional<Color> color) {
    const Ref<Label> label = base->Find<Label>(path);
    if (!label) return;
    label->Text = std::move(text);
    // Without a colour the label keeps the tint it has.
    if (color) label->Tint = *color;
}

void VorUIBase::SetLabel(const ObjectRef& labelObject, std::string text, std::optional<Color> color) {
    SetLabel(labelObject, "", std::move(text), color);
}

bool VorUIBase::SetSprite(const ObjectRef& base, std::string_view path, std::string_view spriteName) {
    const Ref<Sprite> sprite = base->Find<Sprite>(path);
    // Both checks come before the change, so on false the old picture is still there.
    if (!sprite || !Sprite::Exists(spriteName)) return false;
    sprite->Name = spriteName;
    return true;
}

void VorUIBase::SetButtonSprite(const ObjectRef& base, std::string_view path, std::string spriteName) {
    if (const Ref<Button> button = base->Find<Button>(path)) button->SetNormalSprite(std::move(spriteName));
}

} // namespace Vorlane

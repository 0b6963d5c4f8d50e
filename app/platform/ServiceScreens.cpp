/*
 * Both screens are templates placed under the scene's "Widgetry" object, and Open fills their
 * labels from Vor::String before handing them over.
 */
#include "app/platform/ServiceScreens.h"

#include "app/VorString.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Label.h"
#include "ui/framework/LocalizeId.h"

using namespace Flint;

namespace Vorlane::ServiceScreens {
namespace {

Ref<SceneObject> Open(std::string_view path) {
    Ref<SceneObject> screen = Templates::Instantiate(path, Scene::Find("Widgetry"));
    for (const Ref<LocalizeId>& text : screen->GetAllInChildren<LocalizeId>(Among::All)) {
        // The label is sought on the same object as its LocalizeId, so a template must put both
        // there.
        text->Object().Get<Label>()->Text = Vor::String->Get(text->Id);
    }
    return screen;
}

} // namespace

Ref<SceneObject> OpenAd() {
    return Open("Services/Ad");
}

Ref<SceneObject> OpenAchievements() {
    return Open("Services/Achievements");
}

} // namespace Vorlane::ServiceScreens

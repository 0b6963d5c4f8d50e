/*
 * Clones loaded templates into the scene, passing an empty result on when the template did not
 * load.
 */
#include "foundation/engine/KSceneUtil.h"

#include "engine/scene/Templates.h"

namespace KestLib::KUtil {

using namespace Flint;

Ref<SceneObject> Instantiate(std::string_view resourcePath) {
    const Ref<SceneObject> source = Templates::Load(resourcePath);
    return source ? source->Clone() : nullptr;
}

Ref<SceneObject> Instantiate(std::string_view resourcePath, Vec3 position) {
    Ref<SceneObject> object = Instantiate(resourcePath);
    if (!object) return nullptr;
    // Replaces the placement that the clone took over from its template.
    object->SetLocalPosition(position);
    object->SetLocalRotation({});
    return object;
}

} // namespace KestLib::KUtil

#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/KUtil.h"

/// The utilities that need a scene.
namespace KestLib::KUtil {

/// A new top-level copy of a template; empty, and a miss, when there is no such template.
Flint::Ref<Flint::SceneObject> Instantiate(std::string_view resourcePath);
/// The same, at `position` and unturned.
Flint::Ref<Flint::SceneObject> Instantiate(std::string_view resourcePath, Flint::Vec3 position);

inline std::vector<Flint::Ref<Flint::SceneObject>> GetRootObjects() {
    return Flint::Scene::Current().Root().Children();
}

template <class T>
std::vector<Flint::Ref<T>> GetAllActiveComponents() {
    return Flint::Scene::Current().Root().GetAllInChildren<T>();
}

} // namespace KestLib::KUtil

#pragma once

#include "engine/scene/SceneObject.h"

#include <string_view>

/// Object trees read from "content/templates/<path>.xml"; docs/templates.md describes the format. A template is read
/// once a scene and kept as an object that never runs; what enters the scene are its clones. A faulty file throws a
/// ContentError.
namespace Flint::Templates {

bool Exists(std::string_view path);

/// The template, to be cloned; empty and a miss when there is none.
Ref<SceneObject> Load(std::string_view path);
/// The same for a template that may rightly be absent.
Ref<SceneObject> TryLoad(std::string_view path);

/// A clone of the template below `parent`; throws when there is none.
Ref<SceneObject> Instantiate(std::string_view path, const Ref<SceneObject>& parent = nullptr);

/// The paths of all templates below a folder ("" for all).
std::vector<std::string> List(std::string_view folder);

} // namespace Flint::Templates

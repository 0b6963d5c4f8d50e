#pragma once

#include "engine/scene/SceneObject.h"

/// Opens the game's own screens for the host's local services, above every layer and in the player's language.
namespace Vorlane::ServiceScreens {

Flint::Ref<Flint::SceneObject> OpenAd();
Flint::Ref<Flint::SceneObject> OpenAchievements();

} // namespace Vorlane::ServiceScreens

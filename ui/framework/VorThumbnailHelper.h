#pragma once

#include "engine/widgets/TextureWidget.h"

/// Puts players' pictures from the web into widgets.
namespace Vorlane::VorThumbnailHelper {

inline constexpr int CacheLifeSec = 7 * 24 * 60 * 60;

/// Once the picture has come, shows it and hides `placeholder`, which may be empty. If it never comes, nothing changes.
void Load(const std::string& address, const Flint::Ref<Flint::TextureWidget>& destination,
          const Flint::Ref<Flint::SceneObject>& placeholder);

} // namespace Vorlane::VorThumbnailHelper

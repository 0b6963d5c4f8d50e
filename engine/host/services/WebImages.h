#pragma once

#include "engine/scene/Behaviour.h"

#include <chrono>

namespace Flint {
class Texture;
}

/// Fetches small pictures from the web and keeps them for a week in the data folder. The addresses come from strangers,
/// so only http and https are followed, only PNG and JPEG of bounded size are read, and files are named by a digest.
namespace Flint::WebImages {

inline constexpr std::chrono::days CacheLife{7};
inline constexpr size_t MostBytes = 1 << 20;
inline constexpr int LongestSide = 2048;

/// Calls `onLoaded` with the picture, or with null when it cannot be had: at once from the cache, otherwise later, and
/// never once `owner` is inactive or the handle was stopped.
RoutineHandle Load(Behaviour& owner, std::string url, std::function<void(std::shared_ptr<Texture>)> onLoaded);

} // namespace Flint::WebImages

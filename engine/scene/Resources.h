#pragma once

#include "engine/core/Text.h"
#include "engine/scene/Scene.h"

#include <map>
#include <memory>
#include <string>

namespace Flint {

/// Keeps what was built from content files, so that each is built once a scene. A resource's `Load` goes through it:
/// `return Resources<Mesh>::Get(path, [&] { return Build(path); });`. Paths are compared without regard to case.
template <class T>
class Resources : public SceneSystem {
public:
    /// The resource kept under `path`, made by `build` the first time. A null result is not kept.
    template <class Build>
    static std::shared_ptr<T> Get(std::string_view path, Build&& build) {
        auto& kept = Scene::System<Resources>().mKept;
        std::string key = Text::Lower(path);
        if (const auto found = kept.find(key); found != kept.end()) return found->second;
        std::shared_ptr<T> built = build();
        if (built) kept.emplace(std::move(key), built);
        return built;
    }

private:
    std::map<std::string, std::shared_ptr<T>> mKept;
};

} // namespace Flint

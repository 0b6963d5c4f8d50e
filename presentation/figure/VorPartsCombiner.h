#pragma once

#include "engine/render/SkinnedRenderer.h"

namespace Vorlane {

/// Marks a piece of armour that is made of several renderers, each of which flies off by itself when it breaks.
class VorPartsCombiner : public Flint::Behaviour {
public:
    std::vector<Flint::Ref<Flint::SkinnedRenderer>> Sources;
    std::vector<Flint::Ref<Flint::MeshRenderer>> MeshSources;
    std::string MeshAssetPath;

    FLINT_BEHAVIOUR(VorPartsCombiner, Flint::Behaviour, Sources, MeshSources, MeshAssetPath)
};

} // namespace Vorlane

#pragma once

#include "engine/render/MeshRenderer.h"

namespace Vorlane {

/// Records which renderers a merged mesh of props was made from.
class VorBgPartsCombiner : public Flint::Behaviour {
public:
    std::vector<Flint::Ref<Flint::MeshRenderer>> Sources;
    std::string MeshAssetPath;
    int SubMeshIndex = 0;

    FLINT_BEHAVIOUR(VorBgPartsCombiner, Flint::Behaviour, Sources, MeshAssetPath, SubMeshIndex)
};

} // namespace Vorlane

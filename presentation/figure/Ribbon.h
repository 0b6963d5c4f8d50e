#pragma once

#include "engine/render/Mesh.h"

/// What the scarf and the trails share.
namespace Vorlane::Ribbon {

/// Two meshes take turns, so that the one drawn last frame is never written to.
inline constexpr int RingSize = 2;

/// Gives a mesh the triangles of a grid of vertices stored row by row, and texture coordinates that run from 0 to 1
/// across a row and from `firstV` to `lastV` along the ribbon.
void LayOut(Flint::MeshData& mesh, int columns, int rows, float firstV, float lastV);

} // namespace Vorlane::Ribbon

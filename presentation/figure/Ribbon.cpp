/*
 * Appends texture coordinates and triangle indices for a ribbon, row by row.
 */
#include "presentation/figure/Ribbon.h"

namespace Vorlane::Ribbon {

void LayOut(Flint::MeshData& mesh, int columns, int rows, float firstV, float lastV) {
    // Both counts must be at least 2, or the divisions below are by zero.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            mesh.UVs.emplace_back(float(column) / float(columns - 1),
                                  glm::mix(firstV, lastV, float(row) / float(rows - 1)));
            if (row + 1 == rows || column + 1 == columns) continue;
            // With 3 columns, vertex 0 gives the triangles 0, 1, 4 and 4, 3, 0.
            const auto near = uint32_t(row * columns + column), far = near + uint32_t(columns) + 1;
            mesh.Indices.insert(mesh.Indices.end(), {near, near + 1, far, far, far - 1, near});
        }
    }
}

} // namespace Vorlane::Ribbon

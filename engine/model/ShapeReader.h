#pragma once

#include "engine/model/ModelElement.h"
#include "engine/model/Surface.h"

namespace Flint {

/// One kind of shape element: the attributes of its own, between blanks, and how it becomes a surface.
struct ShapeReader {
    std::string_view name;
    std::string_view attributes;
    Surface (*read)(const ModelElement&);

    /// Null when the name is no shape's.
    static const ShapeReader* Find(std::string_view name);
};

} // namespace Flint

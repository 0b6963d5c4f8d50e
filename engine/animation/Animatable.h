#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace Flint {

/// Lets clips drive a behaviour's own properties. A behaviour derives from this as well; a track whose property is
/// none of the transform's goes to the first behaviour on its object that takes it.
class Animatable {
public:
    /// A number arrives in x, a colour as r g b a. False when the property is not one of this behaviour's.
    virtual bool SetAnimated(std::string_view property, Vec4 value) = 0;

protected:
    ~Animatable() = default;
};

} // namespace Flint

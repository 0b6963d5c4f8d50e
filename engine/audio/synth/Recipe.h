#pragma once

#include "engine/audio/synth/Samples.h"

namespace Flint {

/// How to make one sound. It never changes once read, so any thread may render it.
class Recipe {
public:
    virtual ~Recipe() = default;

    /// Known without rendering.
    virtual float Duration() const = 0;
    virtual bool Loops() const = 0;
    /// The loudness that it is mastered to, in decibels.
    virtual float Level() const = 0;
    /// Each variation has its own noise; the same one always gives the same samples.
    virtual Samples Render(int variation) const = 0;
};

} // namespace Flint

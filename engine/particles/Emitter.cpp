/*
 * Reads a range from text as a vector, lower limit first.
 */
#include "engine/particles/Emitter.h"

#include "engine/core/Parse.h"

namespace Flint {

void Parse(std::string_view text, Range& range) {
    const Vec2 limits = Parsed<Vec2>(text);
    range = {limits.x, limits.y};
}

} // namespace Flint

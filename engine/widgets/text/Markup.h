#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace Flint {

/// Characters, each with the colour that markup gave it, if any.
struct RichText {
    std::u32string Characters;
    std::vector<std::optional<Color>> Colors;
};

/// "[RRGGBB]" colours what follows and "[-]" goes back to the colour before. Any other bracket is plain text.
RichText ParseMarkup(std::string_view text);
/// The text as it stands, for what a player typed.
RichText PlainText(std::string_view text);

} // namespace Flint

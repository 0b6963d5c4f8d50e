#pragma once

#include "engine/core/Content.h"
#include "engine/core/Parse.h"

namespace Flint {

/// The text of a content file, as a field that a template sets by the file's whole path.
struct TextAsset {
    std::string Text;
};

inline void Parse(std::string_view path, TextAsset& asset) {
    if (!path.empty() && !Content::Exists(path)) throw ParseError(path, "a content file");
    asset.Text = path.empty() ? "" : Content::Read(path);
}

} // namespace Flint

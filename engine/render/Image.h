#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace Flint {

/// A picture in memory, with straight alpha. Like the screen, it starts at the bottom left.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<Color32> Pixels;

    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// Rasterises SVG text; a size of zero keeps the drawing's own. Throws when it is no drawing.
    static Image FromSvg(std::string_view svg, int width = 0, int height = 0);
    /// Reads the bytes of a PNG or JPEG file. Throws when they are neither.
    static Image Decode(std::string_view bytes);

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    Color32& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
    Color32 At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }

    /// Copies `source` in with its bottom left corner at (x, y), as far as it fits.
    void Paste(const Image& source, int x, int y);

    /// Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;
};

} // namespace Flint

/*
 * Turns encoded pictures into RGBA pixels in memory, and writes those back out as PNG. SVG text
 * and picture files both go through a memory stream to SDL_image and end in `FromSurface`, which
 * brings them to one pixel layout. Surfaces run from the top and images from the bottom, so rows
 * cross between the two through `RowOf`.
 */
#include "engine/render/Image.h"

#include <SDL_image.h>
#include <algorithm>
#include <fmt/format.h>

namespace Flint {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Surface Own(SDL_Surface* surface) {
    if (!surface) throw std::runtime_error(fmt::format("The picture is unusable: {}", SDL_GetError()));
    return {surface, SDL_FreeSurface};
}

Stream Open(std::string_view bytes) {
    if (bytes.empty()) throw std::runtime_error("The picture is empty.");
    // The stream reads the caller's bytes in place, so they must outlive it.
    return {SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose};
}

/// Surfaces start at the top.
Color32* RowOf(const Surface& surface, int y) {
    // Stepped in bytes, since the pitch may be wider than the pixels. With 4 rows, row 0 of the
    // image is row 3 of the surface.
    return reinterpret_cast<Color32*>(static_cast<char*>(surface->pixels) +
                                      static_cast<ptrdiff_t>(surface->h - 1 - y) * surface->pitch);
}

Image FromSurface(const Surface& source) {
    const Surface surface = Own(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
    Image image(surface->w, surface->h);
    for (int y = 0; y < image.Height && image.Width > 0; ++y)
        std::copy_n(RowOf(surface, y), image.Width, &image.At(0, y));
    return image;
}

} // namespace

Image::Image(int width, int height, Color32 fill)
    : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height, fill) {}

Image Image::FromSvg(std::string_view svg, int width, int height) {
    return FromSurface(Own(IMG_LoadSizedSVG_RW(Open(svg).get(), width, height)));
}

Image Image::Decode(std::string_view bytes) {
    const Stream stream = Open(bytes);
    // Whatever is not PNG is tried as JPEG, and `Own` throws if that fails too.
    return FromSurface(Own(IMG_isPNG(stream.get()) ? IMG_LoadPNG_RW(stream.get()) : IMG_LoadJPG_RW(stream.get())));
}

void Image::Paste(const Image& source, int x, int y) {
    // The bounds do the clipping: 4 columns pasted at x = -3 start at column 3, and at x = 8 into
    // a width of 10 they stop after column 1.
    for (int row = std::max(0, -y); row < std::min(source.Height, Height - y); ++row)
        for (int column = std::max(0, -x); column < std::min(source.Width, Width - x); ++column)
            At(x + column, y + row) = source.At(column, row);
}

void Image::SavePng(const std::filesystem::path& file) const {
    const Surface surface = Own(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < Height; ++y)
        std::copy_n(Pixels.begin() + static_cast<ptrdiff_t>(y) * Width, Width, RowOf(surface, y));
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw std::runtime_error(fmt::format("Cannot write {}: {}", file.string(), SDL_GetError()));
}

} // namespace Flint

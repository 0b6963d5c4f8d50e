/*
 * Goes to the desktop's clipboard through SDL while its video part is up, and to a string of this
 * process otherwise.
 */
#include "engine/host/Clipboard.h"

#include <SDL.h>

#include <memory>

namespace Flint::Clipboard {
namespace {

std::string gWithoutWindow;

} // namespace

std::string Get() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return gWithoutWindow;
    // SDL hands over a copy that the caller must free with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Set(std::string text) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
    gWithoutWindow = std::move(text);
}

} // namespace Flint::Clipboard

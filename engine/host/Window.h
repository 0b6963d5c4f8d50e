#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace Flint {

/// The desktop window with its drawing context. Opening it fixes the Screen's size; after a resize the picture is
/// scaled to fit and touches are mapped back. It turns the system's events into Input. The application owns it.
class Window {
public:
    struct Options {
        std::string title;
        glm::ivec2 size{1280, 720};
        bool fullscreen = false;
    };

    /// Throws one plain sentence when there is no display or no OpenGL ES 3.
    explicit Window(const Options& options);
    ~Window();

    void PumpEvents();
    /// Shows the frame that was drawn last.
    void Present(bool verticalSync);

    bool WasClosed() const { return mClosed; }
    /// False from losing the focus or being minimised until it is back.
    bool IsInFront() const { return mInFront; }

private:
    glm::ivec2 PixelSize() const;
    /// The window's size in the units of its mouse positions, which are coarser than pixels on a dense display.
    Vec2 PointSize() const;
    /// Where the picture lies in the window, in pixels from its bottom left.
    Rect PictureRect() const;
    /// From a share of the window's width and height, measured from its top left, to screen pixels.
    Vec2 ToScreen(Vec2 share) const;

    void HandleWindow(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void FollowTextField();

    std::shared_ptr<SDL_Window> mWindow;
    std::optional<Rect> mTextField;
    std::optional<bool> mVerticalSync;
    bool mClosed = false;
    bool mInFront = true;
};

} // namespace Flint

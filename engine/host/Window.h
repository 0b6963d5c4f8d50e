#pragma once

#include "engine/core/Math.h"

#include <future>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
typedef void* SDL_GLContext;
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

    /// Opens the window on a thread of its own, so that the caller can load while the driver's libraries load, which
    /// takes a tenth of a second or more. The screen's size is fixed at once, from the options, unless the window
    /// fills the display, whose size is known only once it is open: that window opens here, before the call returns.
    /// Its drawing context is current on no thread until `Adopt`; the result throws what the constructor would.
    static std::future<std::unique_ptr<Window>> OpenAside(const Options& options);
    /// Makes the drawing context current on the calling thread, which is the one to draw and pump events from then.
    void Adopt();

    void PumpEvents();
    /// Shows the frame that was drawn last.
    void Present(bool verticalSync);

    bool WasClosed() const { return mClosed; }
    /// False from losing the focus or being minimised until it is back.
    bool IsInFront() const { return mInFront; }

private:
    /// Opened aside, it leaves the screen and the drawing to whoever adopts it.
    Window(const Options& options, bool aside);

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
    SDL_GLContext mContext = nullptr;
    std::optional<Rect> mTextField;
    std::optional<bool> mVerticalSync;
    bool mClosed = false;
    bool mInFront = true;
};

} // namespace Flint

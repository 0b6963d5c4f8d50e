#include "engine/host/Window.h"

#include "engine/host/Clipboard.h"
#include "engine/host/Input.h"
#include "engine/host/Screen.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPass.h"

#include <SDL.h>
#include <fmt/format.h>

namespace Flint {
namespace {

constexpr int64_t MouseFinger = -1;
constexpr float NarrowestAspect = 4.f / 3;

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({}).", what, SDL_GetError()));
}

void StartVideo() {
    // The mouse is a finger here already; the system's copies would make one touch act twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // On X, SDL makes the context with GLX where GLX can make one for OpenGL ES 3, and with EGL where it cannot. A
    // software renderer then hands each frame to the display server in shared memory; through EGL it would write the
    // whole frame down the socket.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("There is no display to open a window on");
    // Without a display SDL quietly falls back to a driver that shows nothing.
    if (!SDL_getenv("SDL_VIDEODRIVER") && SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
        throw std::runtime_error("There is no display to open a window on.");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

std::optional<Keystroke> Translate(const SDL_KeyboardEvent& event) {
    const bool control = (event.keysym.mod & KMOD_CTRL) != 0;
    switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return event.repeat ? std::nullopt : std::optional(Key::Back);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_a: return control ? std::optional(Key::SelectAll) : std::nullopt;
    case SDLK_c: return control ? std::optional(Key::Copy) : std::nullopt;
    case SDLK_x: return control ? std::optional(Key::Cut) : std::nullopt;
    case SDLK_v: return control ? std::optional(Clipboard::Get()) : std::nullopt;
    default: return std::nullopt;
    }
}

/// SDL keeps what it notes for each thread, such as its last error, until the thread ends; it learns of the end of a
/// thread that it did not start only when told.
struct SdlThreadScope {
    SdlThreadScope() = default;
    SdlThreadScope(const SdlThreadScope&) = delete;
    ~SdlThreadScope() { SDL_TLSCleanup(); }
};

/// The game is played in landscape, so an upright window gets black bars.
void FixScreen(glm::ivec2 pixels) {
    Screen::Set(pixels.x, std::min(pixels.y, int(std::lround(pixels.x / NarrowestAspect))));
}

} // namespace

Window::Window(const Options& options) : Window(options, /*aside=*/false) {}

Window::Window(const Options& options, bool aside) {
    StartVideo();
    glm::ivec2 size = options.size;
    if (SDL_DisplayMode desktop; options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        size = {desktop.w, desktop.h};
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    mWindow.reset(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags),
        SDL_DestroyWindow);
    if (mWindow) mContext = SDL_GL_CreateContext(mWindow.get());
    if (!mContext) Fail("This machine cannot draw with OpenGL ES 3");
    SDL_StopTextInput();
    if (aside) return;
    Display::UseCurrentContext();
    FixScreen(PixelSize());
}

std::future<std::unique_ptr<Window>> Window::OpenAside(const Options& options) {
    if (options.fullscreen) {
        std::promise<std::unique_ptr<Window>> opened;
        opened.set_value(std::make_unique<Window>(options));
        return opened.get_future();
    }
    // A window that the system makes larger or smaller than asked shows the picture scaled, as after a resize.
    FixScreen(options.size);
    // SDL's video starts on that thread too, for a few tens of milliseconds more. On the display servers that the game
    // runs on, SDL does not tie a window or its events to a thread, and the two threads never call it at once: the
    // game's thread waits for this one to end before it adopts the window.
    return std::async(std::launch::async, [options] {
        const SdlThreadScope scope;
        std::unique_ptr<Window> window(new Window(options, /*aside=*/true));
        SDL_GL_MakeCurrent(window->mWindow.get(), nullptr);
        return window;
    });
}

void Window::Adopt() {
    if (SDL_GL_MakeCurrent(mWindow.get(), mContext) != 0) Fail("The window's drawing context is lost");
    Display::UseCurrentContext();
}

Window::~Window() = default;

glm::ivec2 Window::PixelSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(mWindow.get(), &size.x, &size.y);
    return glm::max(size, 1);
}

Vec2 Window::PointSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(mWindow.get(), &size.x, &size.y);
    return glm::max(size, 1);
}

Rect Window::PictureRect() const {
    const Vec2 window = PixelSize();
    const Vec2 fit = window / Screen::Size();
    const Vec2 size = glm::max(glm::round(Screen::Size() * std::min(fit.x, fit.y)), 1.f);
    const Vec2 corner = glm::floor((window - size) / 2.f);
    return Rect::FromCorners(corner, corner + size);
}

Vec2 Window::ToScreen(Vec2 share) const {
    const Rect picture = PictureRect();
    const Vec2 pixel = Vec2(share.x, 1 - share.y) * Vec2(PixelSize());
    return (pixel - picture.Min()) / picture.Size() * Screen::Size();
}

void Window::PumpEvents() {
    FollowTextField();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
        case SDL_QUIT: mClosed = true; break;
        case SDL_WINDOWEVENT: HandleWindow(event); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: HandleMouse(event); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: HandleFinger(event); break;
        case SDL_TEXTINPUT: Input::PostKeystroke(event.text.text); break;
        case SDL_TEXTEDITING: Input::PostComposition(event.edit.text); break;
        case SDL_KEYDOWN:
            if (const auto keystroke = Translate(event.key)) Input::PostKeystroke(*keystroke);
            break;
        default: break;
        }
    }
}

void Window::HandleWindow(const SDL_Event& event) {
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) mInFront = true;
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        mInFront = false;
        Input::PostCancelTouches();
    }
}

void Window::HandleMouse(const SDL_Event& event) {
    const auto at = [this](int x, int y) { return ToScreen((Vec2(x, y) + 0.5f) / PointSize()); };
    if (event.type == SDL_MOUSEWHEEL) {
        Input::PostWheel({event.wheel.preciseX, event.wheel.preciseY}, at(event.wheel.mouseX, event.wheel.mouseY));
    } else if (event.type == SDL_MOUSEMOTION) {
        Input::PostTouch(MouseFinger, TouchPhase::Moved, at(event.motion.x, event.motion.y));
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        const TouchPhase phase = event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended;
        Input::PostTouch(MouseFinger, phase, at(event.button.x, event.button.y));
    }
}

void Window::HandleFinger(const SDL_Event& event) {
    // A touch pad reports fingers too, but it moves the mouse.
    if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
    Input::PostTouch(event.tfinger.fingerId, phase, ToScreen({event.tfinger.x, event.tfinger.y}));
}

void Window::FollowTextField() {
    if (mTextField == Input::TextField()) return;
    mTextField = Input::TextField();
    if (!mTextField) return SDL_StopTextInput();

    const Rect picture = PictureRect();
    const Vec2 pointsPerPixel = PointSize() / Vec2(PixelSize());
    const Vec2 corner = (picture.Min() + mTextField->Min() / Screen::Size() * picture.Size()) * pointsPerPixel;
    const Vec2 size = mTextField->Size() / Screen::Size() * picture.Size() * pointsPerPixel;
    const SDL_Rect place{int(corner.x), int(PointSize().y - corner.y - size.y), int(size.x), int(size.y)};
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
}

void Window::Present(bool verticalSync) {
    if (mVerticalSync != verticalSync) SDL_GL_SetSwapInterval(verticalSync ? 1 : 0);
    mVerticalSync = verticalSync;
    Display::Present(PictureRect(), PixelSize());
    if (!RenderPasses::IsLeftOut(RenderPass::Presenting)) SDL_GL_SwapWindow(mWindow.get());
}

} // namespace Flint

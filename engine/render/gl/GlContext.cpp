#include "engine/render/gl/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <malloc.h>
#include <stdexcept>

#if __has_feature(address_sanitizer)
/// The driver's caches look like leaks once its library is unloaded, so under the leak checker nothing is.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

namespace Flint::GlContext {
namespace {

bool gReady = false;

/// A driver's pictures and buffers are megabytes each and come and go with every scene. Taken from the heap, each one
/// freed would leave a hole that the next, a little larger, cannot use, and the heap would only grow; on pages of
/// their own they go back to the system as soon as they are freed.
/// The software renderer also takes a block for the vertices of every draw and frees it again at once. Were the free
/// end of the heap handed back to the system each time, the next draw would fault every page of it in anew, hundreds
/// of faults a frame; kept up to a few megabytes, it is used again as it is.
void ShapeTheHeap() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
#endif
}

bool MakeHiddenContext(EGLDisplay display) {
    if (!eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_ES_API)) return false;
    constexpr EGLint Attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, Attributes);
    return context != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

} // namespace

void UseCurrent() {
    ShapeTheHeap();
    gReady = true;
}

void Require() {
    if (gReady) return;
    ShapeTheHeap();
    gReady = MakeHiddenContext(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr)) ||
             MakeHiddenContext(eglGetDisplay(EGL_DEFAULT_DISPLAY));
    if (!gReady) throw std::runtime_error("This machine has no OpenGL ES 3 driver, so nothing can be drawn.");
}

} // namespace Flint::GlContext

#include "engine/render/Display.h"

#include "engine/host/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlContext.h"

#include <GLES3/gl3.h>

#include <numeric>
#include <vector>

namespace Flint::Display {
namespace {

std::shared_ptr<RenderTexture>& StandIn() {
    static std::shared_ptr<RenderTexture> texture;
    return texture;
}

std::shared_ptr<RenderTexture>& ShownSlot() {
    static std::shared_ptr<RenderTexture> texture;
    return texture;
}

/// Where the window showed the last frame; nothing before the first.
std::optional<Rect>& WindowPicture() {
    static std::optional<Rect> pixels;
    return pixels;
}

/// Whether the window itself is the screen for the rest of this frame.
bool& InWindow() {
    static bool inWindow = false;
    return inWindow;
}

/// Whether the frame's target holds pixels smoothed already, marked in its stencil.
bool& HoldsSmoothed() {
    static bool holds = false;
    return holds;
}

int& DrawsToFinish() {
    static int draws = 1;
    return draws;
}

/// The rectangles of the screen's texture, x, y, width and height, that may hold pixels without the smoothed mark.
std::vector<glm::ivec4>& Unmarked() {
    static std::vector<glm::ivec4> rectangles;
    return rectangles;
}

int64_t AreaOf(const glm::ivec4& rect) {
    return int64_t{rect.z} * rect.w;
}

/// The corner of a rectangle across from its first, just outside it.
glm::ivec2 EndOf(const glm::ivec4& rect) {
    return glm::ivec2(rect) + glm::ivec2(rect.z, rect.w);
}

glm::ivec4 Joined(const glm::ivec4& a, const glm::ivec4& b) {
    const glm::ivec2 min = glm::min(glm::ivec2(a), glm::ivec2(b));
    const glm::ivec2 max = glm::max(EndOf(a), EndOf(b));
    return {min, max - min};
}

/// Joins the new rectangle with any that holds no more pixels together with it than the two apart, as the parts of
/// one figure do, so that the list stays short and its rectangles overlap little.
void AddUnmarked(glm::ivec4 rect) {
    constexpr size_t MostRectangles = 16;
    std::vector<glm::ivec4>& rectangles = Unmarked();
    for (auto other = rectangles.begin(); other != rectangles.end();) {
        const glm::ivec4 both = Joined(*other, rect);
        if (AreaOf(both) > AreaOf(*other) + AreaOf(rect)) {
            ++other;
            continue;
        }
        rect = both;
        rectangles.erase(other);
        other = rectangles.begin();
    }
    rectangles.push_back(rect);
    if (rectangles.size() <= MostRectangles) return;
    const glm::ivec4 all = std::accumulate(rectangles.begin(), rectangles.end(), rect, Joined);
    rectangles = {all};
}

/// What is left of each rectangle around `marked`: the bands below and above it, and those beside it in between.
void RemoveUnmarked(const glm::ivec4& marked) {
    std::vector<glm::ivec4> left;
    const auto keep = [&left](int x, int y, int width, int height) {
        if (width > 0 && height > 0) left.emplace_back(x, y, width, height);
    };
    for (const glm::ivec4& rect : Unmarked()) {
        const glm::ivec2 low = glm::max(glm::ivec2(rect), glm::ivec2(marked));
        const glm::ivec2 high = glm::min(EndOf(rect), EndOf(marked));
        if (low.x >= high.x || low.y >= high.y) {
            left.push_back(rect);
            continue;
        }
        keep(rect.x, rect.y, rect.z, low.y - rect.y);
        keep(rect.x, high.y, rect.z, rect.y + rect.w - high.y);
        keep(rect.x, low.y, low.x - rect.x, high.y - low.y);
        keep(high.x, low.y, rect.x + rect.z - high.x, high.y - low.y);
    }
    Unmarked() = std::move(left);
}

/// Pixels that this frame's draws over its backdrops may change, and whether the last frames changed little.
struct Changes {
    int64_t ThisFrame = 0;
    bool Few = true;
};

Changes& TheChanges() {
    static Changes changes;
    return changes;
}

/// Whether a full-screen effect has drawn the frame as shown already.
bool IsFinishedByEffect() {
    return InWindow() || (StandIn() && StandIn() == ShownSlot());
}

void Blit(glm::ivec2 from, glm::ivec2 to, GLenum filter) {
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, from.x, from.y, 0, 0, to.x, to.y, GL_COLOR_BUFFER_BIT, filter);
}

/// A frame drawn in the window is taken back out into the shown picture, for those who read it or show it elsewhere.
void TakeOutOfWindow() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    Shown()->BindForDrawing();
    Blit(Screen::Size(), Screen::Size(), GL_NEAREST);
    InWindow() = false;
    StandIn() = Shown();
}

void MatchScreen(std::shared_ptr<RenderTexture>& texture, RenderTexture::Options options) {
    if (!texture || texture->Width() != Screen::Width() || texture->Height() != Screen::Height())
        texture = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height(), options);
}

/// Smooths the frame as drawn into the target in force, whose viewport is where the frame lies in it, at `corner`;
/// only `within` of the target, when given.
void Smooth(glm::ivec2 corner, Material& smooth, const std::optional<Rect>& within = std::nullopt) {
    const RenderPasses::Scope scope(RenderPass::Smoothing);
    smooth.SetVector("PictureCorner", {Vec2(corner), 0, 0});
    Graphics::Cover(Target(), smooth, within);
}

void Smooth(glm::ivec2 corner) {
    static const std::shared_ptr<Material> smooth = Material::Load("Smooth");
    Smooth(corner, *smooth);
}

/// The frame as the screen shows it, with the scene's edges smoothed. Drawing the scene with four samples a pixel
/// instead would cost a software renderer a third of each frame and 26 MB more at 1280x720.
RenderTexture& Finished() {
    const std::shared_ptr<RenderTexture>& shown = Shown();
    if (InWindow()) TakeOutOfWindow();
    if (IsFinishedByEffect()) {
        DrawsToFinish() = 0;
        return *shown;
    }
    if (HoldsSmoothed()) {
        // Copying the frame as it lies costs far less than smoothing a pixel, and the stencil keeps the smoothing
        // from the pixels that hold a kept backdrop smoothed already. Even a pixel that the stencil turns away costs
        // the renderer something, so the smoothing goes only where the mark may be missing.
        static const std::shared_ptr<Material> rest = [] {
            std::shared_ptr<Material> material = Material::Load("Smooth")->Copy();
            material->LeavesSmoothed = true;
            return material;
        }();
        Target()->BindForReading();
        shown->BindForDrawing();
        Blit(Screen::Size(), Screen::Size(), GL_NEAREST);
        Graphics::SetTarget(shown, Target());
        for (const glm::ivec4& rect : Unmarked())
            Smooth({}, *rest, Rect{float(rect.x), float(rect.y), float(rect.z), float(rect.w)});
        DrawsToFinish() = static_cast<int>(Unmarked().size());
    } else {
        Graphics::SetTarget(shown);
        Smooth({});
        DrawsToFinish() = 1;
    }
    Graphics::SetTarget(nullptr);
    return *shown;
}

} // namespace

int FinishingDraws() {
    return DrawsToFinish();
}

void UseCurrentContext() {
    GlContext::UseCurrent();
}

void RequireContext() {
    GlContext::Require();
}

const std::shared_ptr<RenderTexture>& Target() {
    if (StandIn()) return StandIn();
    static std::shared_ptr<RenderTexture> target;
    MatchScreen(target, {.Depth = true});
    return target;
}

void BeginFrame() {
    ContinueOn(nullptr);
    HoldsSmoothed() = false;
    Unmarked() = {{0, 0, Screen::Width(), Screen::Height()}};
    // The rectangles that are counted overlap and hold far more than the pixels drawn in them, and smoothing the whole
    // frame costs as much as copying it a dozen times. Between the two bounds nothing changes, so that a frame near
    // either does not make cameras take their backdrops anew time after time.
    Changes& changes = TheChanges();
    const int64_t screen = int64_t{Screen::Width()} * Screen::Height();
    if (changes.ThisFrame * 2 < screen * 3) changes.Few = true;
    if (changes.ThisFrame > screen * 2) changes.Few = false;
    changes.ThisFrame = 0;
}

void CountChanged(int64_t pixels) {
    TheChanges().ThisFrame += pixels;
}

void MarkSmoothedPixels(const glm::ivec4& pixels) {
    HoldsSmoothed() = true;
    RemoveUnmarked(pixels);
}

void TakeMarkFrom(const glm::ivec4& pixels) {
    AddUnmarked(pixels);
}

bool HoldsSmoothedPixels() {
    return HoldsSmoothed();
}

bool KeepsBackdropsSmoothed() {
    return !IsFinishedByEffect() && TheChanges().Few;
}

void ContinueOn(std::shared_ptr<RenderTexture> texture) {
    StandIn() = std::move(texture);
    InWindow() = false;
}

bool ContinueInWindow() {
    const Vec2 size = Screen::Size();
    if (WindowPicture() != Rect{0, 0, size.x, size.y}) return false;
    StandIn() = nullptr;
    InWindow() = true;
    return true;
}

bool IsInWindow() {
    return InWindow();
}

void CopyScreen(RenderTexture& texture) {
    if (RenderPasses::IsLeftOut(RenderPass::Copies)) return;
    if (InWindow())
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    else
        Target()->BindForReading();
    texture.BindForDrawing();
    Blit(Screen::Size(), {texture.Width(), texture.Height()}, GL_LINEAR);
}

const std::shared_ptr<RenderTexture>& Shown() {
    MatchScreen(ShownSlot(), {});
    return ShownSlot();
}

void DrawFrame() {
    RenderSystem::Get().DrawFrame();
}

void Present(const Rect& pixels, glm::ivec2 window) {
    const glm::ivec2 min = glm::round(pixels.Min());
    const glm::ivec2 max = glm::round(pixels.Max());
    // A frame drawn straight into the window is there already, unless the window has changed since.
    const bool drawnThere = InWindow() && WindowPicture() == pixels;
    WindowPicture() = pixels;
    if (drawnThere) return;
    if (InWindow()) TakeOutOfWindow();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // Clearing a window that the frame covers whole would cost a fill of every pixel for nothing.
    if (min != glm::ivec2(0) || max != window) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Unscaled, the frame is smoothed straight into the window, which saves copying the whole picture once more.
    if (max - min == glm::ivec2(Screen::Width(), Screen::Height()) && !IsFinishedByEffect() && !HoldsSmoothed()) {
        Graphics::SetWindowTarget(Rect::FromCorners(min, max));
        Smooth(min);
        DrawsToFinish() = 1;
        Graphics::SetTarget(nullptr);
        return;
    }
    RenderTexture& frame = Finished();
    frame.BindForReading();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // Unscaled, each pixel lands on one pixel, and a filtered read would cost more for the same colour.
    const bool unscaled = max - min == glm::ivec2(frame.Width(), frame.Height());
    glBlitFramebuffer(0, 0, frame.Width(), frame.Height(), min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT,
                      unscaled ? GL_NEAREST : GL_LINEAR);
}

void Finish() {
    Finished().BindForReading();
    Wait();
}

void Wait() {
    glFinish();
}

void Flush() {
    // The frame before this one must be done before this one is handed over, or without a window's swap to hold the
    // game back the driver would queue frame after frame, each with its own memory.
    static GLsync lastFrame = nullptr;
    if (lastFrame && glIsSync(lastFrame)) {
        glClientWaitSync(lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(lastFrame);
    }
    lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

Image ReadPixels() {
    Image image = Finished().ReadPixels();
    for (Color32& pixel : image.Pixels)
        pixel.a = 255;
    return image;
}

} // namespace Flint::Display

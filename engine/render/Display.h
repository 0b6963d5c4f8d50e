#pragma once

#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <cstdint>

namespace Flint {

class RenderTexture;

/// The screen as a picture of fixed size, and what the host does with it. Nothing here needs a window: without
/// `UseCurrentContext` a hidden context is made by the first call that draws.
namespace Display {

/// For a window: call once, with its OpenGL ES 3 context current, before anything is drawn.
void UseCurrentContext();
/// Without a window: makes the hidden context now, so that a machine that cannot draw says so once, in one plain
/// sentence thrown before anything else has begun.
void RequireContext();

/// Draws the scene as it stands, without stepping it. A step that is asked to draw does the same.
void DrawFrame();
/// Shows the last frame in a rectangle of the window (pixels from its bottom left), with black around it in a window of
/// `window` pixels.
void Present(const Rect& pixels, glm::ivec2 window);
/// Makes the frame as the screen shows it, and waits until all drawing is done, for those who time it.
void Finish();
/// Waits until all drawing so far is done.
void Wait();
/// Hands what was drawn to the driver, waiting only for the frame before to be done.
void Flush();

/// The last frame as the screen shows it, opaque.
Image ReadPixels();
/// The draws that showing or reading the last frame added to those of its cameras: one, or one for each rectangle
/// smoothed over a kept backdrop.
int FinishingDraws();

/// Starts drawing a frame on the screen's own texture.
void BeginFrame();
/// Says that the frame drawn so far holds pixels smoothed already in `pixels` (x, y, width, height) of the screen's
/// texture, marked so with `Graphics::SmoothedMark` in its stencil: finishing the frame smooths only the rest.
void MarkSmoothedPixels(const glm::ivec4& pixels);
bool HoldsSmoothedPixels();
/// Says that a solid draw or a clear may have taken the mark away from `pixels` of the screen's texture. Finishing a
/// frame that holds smoothed pixels smooths only the rectangles so named, and what no mark was ever given.
void TakeMarkFrom(const glm::ivec4& pixels);
/// Counts pixels that a solid draw of the scene over a backdrop on the screen may change, as many times as they are
/// drawn.
void CountChanged(int64_t pixels);
/// Whether a camera on the screen is to keep its backdrop smoothed: when the frame drawn so far is smoothed on the way
/// to the screen and the last frames changed little over their backdrops. Where much changes, copying the frame and
/// smoothing most of it costs more than smoothing it whole on the way.
bool KeepsBackdropsSmoothed();
/// The texture behind the screen, of the screen's size.
const std::shared_ptr<RenderTexture>& Target();
/// Makes another texture of that size the screen until the next frame begins; null ends that sooner. A full-screen
/// effect saves a copy of its picture so.
void ContinueOn(std::shared_ptr<RenderTexture> texture);
/// The picture that the screen shows, into which finishing a frame smooths it. A full-screen effect may draw its own
/// picture there and continue on it, which leaves the edges as the effect made them.
const std::shared_ptr<RenderTexture>& Shown();
/// Makes the window itself the screen until the next frame begins, as `ContinueOn` does a texture, when the last frame
/// filled the whole window at the picture's own size; false, changing nothing, when it did not or there is no window.
/// A full-screen effect that draws its picture there saves copying the whole of it on the way to the window.
bool ContinueInWindow();
/// Whether the window is the screen for the rest of this frame.
bool IsInWindow();
/// Copies the screen in force as drawn so far into `texture`, scaled to its size.
void CopyScreen(RenderTexture& texture);

} // namespace Display
} // namespace Flint

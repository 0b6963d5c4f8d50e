#pragma once

#include "engine/render/DrawCall.h"

#include <memory>

namespace Flint {

class RenderTexture;
class Texture;
struct Lighting;

/// What has been drawn since the frame began, and what the graphics card holds for us.
struct RenderStats {
    int DrawCalls = 0;
    int Triangles = 0;
    int LiveGlObjects = 0;
};

/// Drawing that happens at once, into the target in force. Cameras are built on it; the game needs it only in the calls
/// before and after a camera renders. A null target is the screen.
namespace Graphics {

/// A bit of the stencil: set where the target holds a kept picture of the backdrop that is smoothed already, it says
/// that the pixel needs no smoothing on the way to the screen. Each solid draw of the scene takes it away where it
/// draws.
inline constexpr unsigned SmoothedMark = 0x80;
/// How far smoothing a pixel reads around it, in pixels: the corners beside it, and filtered reads a little more than
/// a pixel away along its edge.
inline constexpr int SmoothingReach = 3;

/// Also opens the viewport to the whole target. With `depthOf`, the draws test and write its depth and stencil in
/// place of the target's own; it must be as large.
void SetTarget(std::shared_ptr<RenderTexture> target, std::shared_ptr<RenderTexture> depthOf = nullptr);
/// Makes the window's own picture the target, with the viewport on `pixels` of it, until the next `SetTarget`.
void SetWindowTarget(const Rect& pixels);
/// In pixels of the target.
void SetViewport(const Rect& pixels);
/// Binds the target in force for a copy made by hand, with no mask and no scissor.
void BindForCopy();
/// Clears the viewport; without a colour, only its depth.
void Clear(std::optional<Color> color, bool depth = true);

/// The view and the light of the draws that follow.
void SetView(const Mat4& view, const Mat4& projection, const Lighting& lighting);
void Draw(const DrawCall& call);

/// Covers `target` with `source`, which `material` gets as its main texture; without one it is a plain copy.
void Copy(const std::shared_ptr<Texture>& source, std::shared_ptr<RenderTexture> target, Material* material = nullptr);
/// Copies `source`, of the size of the target in force, into it pixel for pixel: far cheaper than covering it with a
/// plain copy, which a software renderer shades pixel by pixel.
void CopyPixels(RenderTexture& source);
/// The same over the viewport of the target in force, or only `within` it.
void Cover(const std::shared_ptr<Texture>& source, Material& material,
           const std::optional<Rect>& within = std::nullopt);

RenderStats Stats();
void ResetStats();

} // namespace Graphics
} // namespace Flint

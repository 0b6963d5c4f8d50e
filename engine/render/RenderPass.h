#pragma once

#include <optional>

namespace Flint {

class Material;

/// The parts of a frame, as a developer measures them: each can be left out of the frames that follow, so that what
/// the frame costs without it shows what it costs. Nothing in the game leaves one out.
enum class RenderPass {
    Opaque,
    /// The light and shadows that lie on the ground, and the pictures of figures made for them.
    Shadows,
    Particles,
    SeeThrough,
    Widgets,
    /// Smoothing the scene's edges on the way to the screen.
    Smoothing,
    /// Whole pictures copied, such as a kept backdrop put back or a full-screen effect.
    Copies,
    /// Handing the frame to the window.
    Presenting,
};

namespace RenderPasses {

inline constexpr int Count = static_cast<int>(RenderPass::Presenting) + 1;
/// The names that measurements print.
const char* NameOf(RenderPass pass);

/// Leaves that pass out of every frame from now on; none puts everything back.
void LeaveOut(std::optional<RenderPass> pass);
bool IsLeftOut(RenderPass pass);
bool AnyLeftOut();

/// A draw's pass: that of the scope around it, else what its material says.
RenderPass Of(const Material& look);

/// Counts the draws made while it lives as of its pass, whatever their materials. Within another scope, the outer one
/// holds.
class Scope {
public:
    explicit Scope(RenderPass pass);
    Scope(const Scope&) = delete;
    ~Scope();

private:
    std::optional<RenderPass> mOuter;
};

} // namespace RenderPasses
} // namespace Flint

/*
 * Assigns each draw to a pass, by the open `Scope` or else by its material, and remembers the one
 * pass to leave out.
 */
#include "engine/render/RenderPass.h"

#include "engine/render/Material.h"

#include <array>

namespace Flint::RenderPasses {
namespace {

std::optional<RenderPass> gLeftOut;
std::optional<RenderPass> gScope;

} // namespace

const char* NameOf(RenderPass pass) {
    static constexpr std::array<const char*, Count> Names = {"opaque",  "shadows",   "particles", "see_through",
                                                             "widgets", "smoothing", "copies",    "presenting"};
    return Names.at(static_cast<size_t>(pass));
}

void LeaveOut(std::optional<RenderPass> pass) {
    gLeftOut = pass;
}

bool IsLeftOut(RenderPass pass) {
    return gLeftOut == pass;
}

bool AnyLeftOut() {
    return gLeftOut.has_value();
}

RenderPass Of(const Material& look) {
    if (gScope) return *gScope;
    if (look.Overlay) return RenderPass::Widgets;
    // Tested before the opaque range, which includes these queues: 1945 would otherwise count as
    // opaque.
    if (look.Queue >= RenderQueue::FirstOnGround && look.Queue <= RenderQueue::LastOnGround) return RenderPass::Shadows;
    return look.Queue <= RenderQueue::LastOpaque ? RenderPass::Opaque : RenderPass::SeeThrough;
}

Scope::Scope(RenderPass pass) : mOuter(gScope) {
    // The outermost scope wins; an inner one changes nothing. Each restores what it found, so they
    // must close in reverse order.
    gScope = gScope.value_or(pass);
}

Scope::~Scope() {
    gScope = mOuter;
}

} // namespace Flint::RenderPasses

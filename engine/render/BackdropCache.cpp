#include "engine/render/BackdropCache.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPass.h"
#include "engine/render/gl/GlObject.h"

#include <GLES3/gl3.h>

namespace Flint {
namespace {

GlObject AttachBuffer(glm::ivec2 size, GLenum format, GLenum point) {
    GlObject buffer(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, point, GL_RENDERBUFFER, buffer.Name());
    return buffer;
}

} // namespace

/// The camera's own rectangle of the target, and no more: cameras that split the screen keep a part each.
class BackdropCache::Snapshot {
public:
    explicit Snapshot(glm::ivec4 pixels)
        : Pixels(pixels),
          mColor(Attach(GL_RGBA8, GL_COLOR_ATTACHMENT0)),
          mDepth(Attach(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT)) {}

    /// Copies from the framebuffer that is bound for reading.
    void Take() const {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer.Name());
        glDisable(GL_SCISSOR_TEST);
        Copy(Pixels, {0, 0, Size()});
    }

    /// Copies back into the target in force, which is much cheaper than drawing it there.
    void Show() const {
        Graphics::BindForCopy();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer.Name());
        Copy({0, 0, Size()}, Pixels);
    }

    /// Where it lies in the target, and its size.
    const glm::ivec4 Pixels;

private:
    glm::ivec2 Size() const { return {Pixels.z, Pixels.w}; }

    GlObject Attach(GLenum format, GLenum point) const {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer.Name());
        return AttachBuffer(Size(), format, point);
    }

    /// The stencil goes along, so the target holds what drawing the backdrop leaves there; and a depth buffer copied
    /// without the stencil that shares its words is taken apart and put together again pixel by pixel, at twenty
    /// times the cost of moving the memory as it lies.
    static void Copy(glm::ivec4 from, glm::ivec4 to) {
        constexpr GLbitfield Everything = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        glBlitFramebuffer(from.x, from.y, from.x + from.z, from.y + from.w, to.x, to.y, to.x + to.z, to.y + to.w,
                          Everything, GL_NEAREST);
    }

    GlObject mFramebuffer{GlObject::Kind::Framebuffer};
    GlObject mColor;
    GlObject mDepth;
};

BackdropCache::BackdropCache() = default;
BackdropCache::~BackdropCache() = default;

void BackdropCache::Draw(const Setting& setting, std::span<const DrawCall> calls) {
    std::vector<Item> items;
    for (const DrawCall& call : calls)
        items.push_back({call.Geometry->Version(), call.Look->Version(), call.Model});
    const bool unchanged = setting == mSetting && items == mItems;
    if (unchanged && mTaken) {
        if (!RenderPasses::IsLeftOut(RenderPass::Copies)) mSnapshot->Show();
        return;
    }

    Graphics::Clear(setting.Background);
    for (const DrawCall& call : calls)
        Guarded("Draw", [&] { Graphics::Draw(call); });
    mSetting = setting;
    mItems = std::move(items);
    mTaken = false;
    // A picture taken while a pass is left out for measuring would lack that pass for as long as it is kept.
    if (!unchanged || RenderPasses::AnyLeftOut()) return;

    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    const glm::ivec2 min = glm::round(setting.Pixels.Min());
    const glm::ivec4 pixels(min, glm::ivec2(glm::round(setting.Pixels.Max())) - min);
    if (!mSnapshot || mSnapshot->Pixels != pixels) mSnapshot = std::make_unique<Snapshot>(pixels);
    mSnapshot->Take();
    mTaken = true;
}

void BackdropCache::Forget() {
    mSnapshot.reset();
    mItems.clear();
    mTaken = false;
}

} // namespace Flint

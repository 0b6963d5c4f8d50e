#include "engine/render/BackdropCache.h"

#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

namespace Flint {
/// The camera's own rectangle of the target, and no more: cameras that split the screen keep a part each.
class BackdropCache::Snapshot {
public:
    explicit Snapshot(glm::ivec4 pixels)
        : Pixels(pixels),
          mPicture(std::make_shared<RenderTexture>(pixels.z, pixels.w, RenderTexture::Options{.Depth = true})) {}

    /// Copies from the framebuffer that is bound for reading.
    void Take() const {
        mPicture->BindForDrawing();
        glDisable(GL_SCISSOR_TEST);
        Copy(Pixels, {0, 0, Size()});
    }

    /// Smooths the picture taken from the screen's target as the way to the screen would, and marks it so in the
    /// stencil. A rim as wide as the smoothing reads is left as it was: there the pixels beside, which another camera
    /// may draw, are not in the picture.
    void Smooth() {
        const glm::ivec4 inside(Graphics::SmoothingReach, Graphics::SmoothingReach,
                                Size() - 2 * Graphics::SmoothingReach);
        if (inside.z <= 0 || inside.w <= 0) return;
        static const std::shared_ptr<Material> smooth = Material::Load("Smooth")->Copy();
        const RenderPasses::Scope scope(RenderPass::Smoothing);
        smooth->SetVector("PictureCorner", {-Vec2(Pixels.x, Pixels.y), 0, 0});
        Graphics::SetTarget(mPicture);
        Graphics::SetViewport({float(inside.x), float(inside.y), float(inside.z), float(inside.w)});
        Graphics::Cover(Display::Target(), *smooth);

        mPicture->BindForDrawing();
        glEnable(GL_SCISSOR_TEST);
        glScissor(inside.x, inside.y, inside.z, inside.w);
        glStencilMask(Graphics::SmoothedMark);
        glClearStencil(Graphics::SmoothedMark);
        glClear(GL_STENCIL_BUFFER_BIT);
        glClearStencil(0);
        mMarked = {Pixels.x + inside.x, Pixels.y + inside.y, inside.z, inside.w};
    }

    /// Copies back into the target in force, which is much cheaper than drawing it there.
    void Show() const {
        Graphics::BindForCopy();
        mPicture->BindForReading();
        Copy({0, 0, Size()}, Pixels);
        if (mMarked) Display::MarkSmoothedPixels(*mMarked);
    }

    /// Where it lies in the target, and its size.
    const glm::ivec4 Pixels;

private:
    glm::ivec2 Size() const { return {Pixels.z, Pixels.w}; }

    /// The stencil goes along, so the target holds what drawing the backdrop leaves there; and a depth buffer copied
    /// without the stencil that shares its words is taken apart and put together again pixel by pixel, at twenty
    /// times the cost of moving the memory as it lies.
    static void Copy(glm::ivec4 from, glm::ivec4 to) {
        constexpr GLbitfield Everything = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        glBlitFramebuffer(from.x, from.y, from.x + from.z, from.y + from.w, to.x, to.y, to.x + to.z, to.y + to.w,
                          Everything, GL_NEAREST);
    }

    std::shared_ptr<RenderTexture> mPicture;
    /// The pixels of the target that the picture holds smoothed, once it does.
    std::optional<glm::ivec4> mMarked;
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
    if (setting.Smoothed) {
        mSnapshot->Smooth();
        Graphics::SetTarget(nullptr);
        Graphics::SetViewport(setting.Pixels);
    }
}

void BackdropCache::Forget() {
    mSnapshot.reset();
    mItems.clear();
    mTaken = false;
}

} // namespace Flint

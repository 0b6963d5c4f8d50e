#include "engine/render/BackdropCache.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

namespace Flint {
namespace {

/// A texture that the bound draw framebuffer writes to.
class Attachment final : public Texture {
public:
    Attachment(glm::ivec2 size, GLenum format, GLenum point)
        : Texture(size.x, size.y), mTexture(Allocate(TextureFilter::Point, TextureWrap::Clamp, format)) {
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, point, GL_TEXTURE_2D, mTexture.Name(), 0);
    }

    void Bind() override { glBindTexture(GL_TEXTURE_2D, mTexture.Name()); }

private:
    GlObject mTexture;
};

} // namespace

class BackdropCache::Snapshot {
public:
    explicit Snapshot(glm::ivec2 size) : Size(size) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer.Name());
        mLook->SetTexture(Property::MainTexture, std::make_shared<Attachment>(size, GL_RGBA8, GL_COLOR_ATTACHMENT0));
        mLook->SetTexture("Depth",
                          std::make_shared<Attachment>(size, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT));
    }

    /// Copies from the framebuffer that is bound for reading.
    void Take() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer.Name());
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, Size.x, Size.y, 0, 0, Size.x, Size.y, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    }

    void Show() const { Graphics::Draw({.Geometry = Mesh::Quad().get(), .Look = mLook.get()}); }

    const glm::ivec2 Size;

private:
    GlObject mFramebuffer{GlObject::Kind::Framebuffer};
    std::shared_ptr<Material> mLook = Material::Load("Backdrop")->Copy();
};

BackdropCache::BackdropCache() = default;
BackdropCache::~BackdropCache() = default;

void BackdropCache::Draw(const Setting& setting, std::span<const DrawCall> calls) {
    std::vector<Item> items;
    for (const DrawCall& call : calls)
        items.push_back({call.Geometry->Version(), call.Look->Version(), call.Model});
    const bool unchanged = setting == mSetting && items == mItems;
    if (unchanged && mTaken) return mSnapshot->Show();

    Graphics::Clear(setting.Background);
    for (const DrawCall& call : calls)
        Guarded("Draw", [&] { Graphics::Draw(call); });
    mSetting = setting;
    mItems = std::move(items);
    mTaken = false;
    if (!unchanged) return;

    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    const glm::ivec2 size = setting.TargetSize;
    if (!mSnapshot || mSnapshot->Size != size) mSnapshot = std::make_unique<Snapshot>(size);
    mSnapshot->Take();
    mTaken = true;
}

void BackdropCache::Forget() {
    mSnapshot.reset();
    mItems.clear();
    mTaken = false;
}

} // namespace Flint

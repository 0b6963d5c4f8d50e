/*
 * Gives a texture its own framebuffer, made when it is first bound or first read and made anew
 * after a release. Each bind goes through the same creation step, which returns at once while the
 * color texture exists, so no set-up call is needed. A second framebuffer joins this texture's
 * color to another's depth and stencil. The binds leave their framebuffer in force for the caller,
 * while creation puts back the drawing target it found.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

namespace Flint {
namespace {

/// Puts back the target in force, because a texture may be made in the middle of another's drawing.
class KeepTarget {
public:
    // The scissor test goes off because glClear obeys it: a rectangle left from the interrupted
    // drawing would keep part of the new texture from being cleared.
    KeepTarget() : mScissored(glIsEnabled(GL_SCISSOR_TEST)) {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &mFramebuffer);
        glDisable(GL_SCISSOR_TEST);
    }
    ~KeepTarget() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer);
        if (mScissored) glEnable(GL_SCISSOR_TEST);
    }

private:
    GLint mFramebuffer = 0;
    bool mScissored;
};

// Attaches to whichever framebuffer is bound for drawing, so the right one must be bound first.
// The caller must keep the returned object for as long as the framebuffer uses it.
GlObject AttachBuffer(GLenum attachment, GLenum format, const Texture& size) {
    GlObject buffer(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.Width(), size.Height());
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
    return buffer;
}

GlObject BindNewFramebuffer() {
    GlObject framebuffer(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer.Name());
    return framebuffer;
}

void ClearToTransparent() {
    // glClear writes only what the masks let through, so they are opened first, whatever the last
    // draw left them at.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(~0u);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

} // namespace

RenderTexture::RenderTexture(int width, int height, Options options) : Texture(width, height), mOptions(options) {}

void RenderTexture::Create() {
    if (mTexture) return;
    mTexture = Allocate(TextureFilter::Linear, TextureWrap::Clamp, GL_RGBA8);

    // This has to come before the new framebuffer is bound, or it would note the new one as the
    // target to go back to.
    const KeepTarget keep;
    mFramebuffer = BindNewFramebuffer();
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture.Name(), 0);
    if (mOptions.Depth) mDepth = AttachBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, *this);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("The graphics driver cannot draw into a picture of this size.");
    ClearToTransparent();
}

void RenderTexture::Bind() {
    Create();
    glBindTexture(GL_TEXTURE_2D, mTexture.Name());
}

void RenderTexture::BindForDrawing() {
    Create();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer.Name());
}

void RenderTexture::BindForDrawing(RenderTexture& other) {
    Create();
    other.Create();
    // The color attachment stays the same until Release, which drops this framebuffer too, so it
    // is made once. The depth attachment is set on each call.
    if (!mBorrowingFramebuffer) {
        mBorrowingFramebuffer = BindNewFramebuffer();
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture.Name(), 0);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mBorrowingFramebuffer.Name());
    // The other's buffer may have been made anew since.
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, other.mDepth.Name());
}

void RenderTexture::BindForReading() {
    Create();
    // Reading has a binding of its own, so the target being drawn into stays as it is.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer.Name());
}

void RenderTexture::DiscardContents(bool color, bool depth) {
    // A texture not yet made, or released, has nothing to discard and is not created for it.
    if (!mTexture) return;
    std::vector<GLenum> attachments;
    if (color) attachments.push_back(GL_COLOR_ATTACHMENT0);
    if (depth && mDepth) attachments.push_back(GL_DEPTH_STENCIL_ATTACHMENT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer.Name());
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLsizei>(attachments.size()), attachments.data());
}

void RenderTexture::Release() {
    // Each assignment hands the old name to GlObject's list of released ones. With mTexture empty,
    // the next bind creates everything again.
    mBorrowingFramebuffer = {};
    mFramebuffer = {};
    mDepth = {};
    mTexture = {};
}

Image RenderTexture::ReadPixels() {
    Image image(Width(), Height());
    BindForReading();
    // The first row read is the one at y 0 of the framebuffer, and each pixel takes four bytes.
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    return image;
}

} // namespace Flint

#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

namespace Flint {
namespace {

/// Every OpenGL ES 3 driver has this many.
constexpr int SmoothSamples = 4;

/// Puts back the target in force, because a texture may be made or resolved in the middle of another's drawing.
class KeepTarget {
public:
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

GlObject AttachBuffer(GLenum attachment, GLenum format, int samples, const Texture& size) {
    GlObject buffer(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.Width(), size.Height());
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
    return buffer;
}

GlObject BindNewFramebuffer() {
    GlObject framebuffer(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer.Name());
    return framebuffer;
}

void ClearToTransparent() {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

} // namespace

RenderTexture::RenderTexture(int width, int height, Options options) : Texture(width, height), mOptions(options) {}

void RenderTexture::Create() {
    if (mTexture) return;
    mTexture = Allocate(TextureFilter::Linear, TextureWrap::Clamp, GL_RGBA8);

    const KeepTarget keep;
    mFramebuffer = BindNewFramebuffer();
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture.Name(), 0);
    const int samples = mOptions.SmoothEdges ? SmoothSamples : 0;
    if (mOptions.SmoothEdges) {
        ClearToTransparent();
        mSampledFramebuffer = BindNewFramebuffer();
        mSamples = AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples, *this);
    }
    if (mOptions.Depth) mDepth = AttachBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, samples, *this);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("The graphics driver cannot draw into a picture of this size.");
    ClearToTransparent();
}

void RenderTexture::Resolve() {
    Create();
    if (mResolved) return;
    const KeepTarget keep;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mSampledFramebuffer.Name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer.Name());
    glBlitFramebuffer(0, 0, Width(), Height(), 0, 0, Width(), Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    mResolved = true;
}

void RenderTexture::Bind() {
    Resolve();
    glBindTexture(GL_TEXTURE_2D, mTexture.Name());
}

void RenderTexture::BindForDrawing() {
    Create();
    mResolved = !mOptions.SmoothEdges;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (mOptions.SmoothEdges ? mSampledFramebuffer : mFramebuffer).Name());
}

void RenderTexture::BindForReading() {
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer.Name());
}

void RenderTexture::DiscardContents(bool color, bool depth) {
    if (!mTexture) return;
    std::vector<GLenum> attachments;
    if (color) attachments.push_back(GL_COLOR_ATTACHMENT0);
    if (depth && mDepth) attachments.push_back(GL_DEPTH_STENCIL_ATTACHMENT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (mOptions.SmoothEdges ? mSampledFramebuffer : mFramebuffer).Name());
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLsizei>(attachments.size()), attachments.data());
}

void RenderTexture::Release() {
    mSampledFramebuffer = {};
    mSamples = {};
    mFramebuffer = {};
    mDepth = {};
    mTexture = {};
    mResolved = true;
}

Image RenderTexture::ReadPixels() {
    Image image(Width(), Height());
    BindForReading();
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    return image;
}

} // namespace Flint

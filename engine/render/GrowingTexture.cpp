#include "engine/render/GrowingTexture.h"

#include <GLES3/gl3.h>

namespace Flint {

bool GrowingTexture::Reach(int top) {
    if (top <= Height()) return false;
    // Steps of the first height leave less of it empty than doubling would. While it grows the old texture and the new
    // are both held, which for a doubled one would be three times the old for a frame.
    const int rows = (top + mStep - 1) / mStep * mStep;
    Resize(Width(), std::min(rows, mMostRows));
    return true;
}

void GrowingTexture::Bind() {
    if (mRows != Height()) Grow();
    glBindTexture(GL_TEXTURE_2D, mTexture.Name());
    for (const auto& [picture, x, y] : std::exchange(mWaiting, {}))
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, picture.Width, picture.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                        picture.Pixels.data());
}

void GrowingTexture::Grow() {
    GlObject smaller = std::exchange(mTexture, Allocate(TextureFilter::Linear, TextureWrap::Clamp, GL_RGBA8));
    if (smaller) CopyRows(smaller);
    ClearFrom(mRows);
    mRows = Height();
}

void GrowingTexture::CopyRows(const GlObject& smaller) const {
    GLint reading = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    const GlObject framebuffer(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.Name());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, smaller.Name(), 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, Width(), mRows);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
}

void GrowingTexture::ClearFrom(int row) const {
    constexpr int Strip = 64;
    const std::vector<Color32> clear(static_cast<size_t>(Width()) * Strip);
    for (int y = row; y < Height(); y += Strip)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, Width(), std::min(Strip, Height() - y), GL_RGBA, GL_UNSIGNED_BYTE,
                        clear.data());
}

} // namespace Flint

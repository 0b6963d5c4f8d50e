#pragma once

#include <utility>

namespace Flint {

/// Owns one object of the graphics library. It starts empty, so that whatever holds one needs no context until it is
/// first drawn. Letting go only notes the name; the objects are deleted at the next frame, when a context is sure to
/// be current.
class GlObject {
public:
    enum class Kind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };

    GlObject() = default;
    explicit GlObject(Kind kind);
    GlObject(GlObject&& other) noexcept : mKind(other.mKind), mName(std::exchange(other.mName, 0)) {}
    GlObject& operator=(GlObject other) noexcept;
    ~GlObject();

    explicit operator bool() const { return mName != 0; }
    unsigned Name() const { return mName; }

    static int LiveCount();
    static void DeleteReleased();

private:
    Kind mKind = Kind::Buffer;
    unsigned mName = 0;
};

} // namespace Flint

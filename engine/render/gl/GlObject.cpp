/*
 * Owns the driver's names for buffers, textures and the like. The constructor makes a name, but
 * the destructor only puts it on a list, so letting go of an object makes no GL call.
 * DeleteReleased, which each drawn frame runs near its start, does the deleting while a context is
 * at hand.
 */
#include "engine/render/gl/GlObject.h"

#include "engine/render/gl/GlContext.h"

#include <GLES3/gl3.h>
#include <vector>

namespace Flint {
namespace {

struct Ledger {
    int Live = 0;
    std::vector<std::pair<GlObject::Kind, GLuint>> Released;
};

/// Never destroyed: statics that hold meshes and textures let go of them at any point of the exit.
Ledger& TheLedger() {
    static Ledger& ledger = *new Ledger;
    return ledger;
}

} // namespace

GlObject::GlObject(Kind kind) : mKind(kind) {
    // The calls below need a current context, so the first object made may be what brings one
    // about.
    GlContext::Require();
    switch (kind) {
    case Kind::Buffer: glGenBuffers(1, &mName); break;
    case Kind::VertexArray: glGenVertexArrays(1, &mName); break;
    case Kind::Texture: glGenTextures(1, &mName); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &mName); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &mName); break;
    case Kind::Program: mName = glCreateProgram(); break;
    }
    ++TheLedger().Live;
}

// Taking the argument by value leaves the old name in it after the swap, and its destructor
// releases that name.
GlObject& GlObject::operator=(GlObject other) noexcept {
    std::swap(mKind, other.mKind);
    std::swap(mName, other.mName);
    return *this;
}

GlObject::~GlObject() {
    // Name 0 means that nothing is held, so nothing is counted or listed.
    if (mName == 0) return;
    --TheLedger().Live;
    TheLedger().Released.emplace_back(mKind, mName);
}

int GlObject::LiveCount() {
    // Falls as soon as an object is destroyed, even while its name still waits to be deleted.
    return TheLedger().Live;
}

void GlObject::DeleteReleased() {
    // The list is swapped for an empty one first, so no name is deleted twice.
    for (auto [kind, name] : std::exchange(TheLedger().Released, {})) {
        switch (kind) {
        case Kind::Buffer: glDeleteBuffers(1, &name); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
        case Kind::Texture: glDeleteTextures(1, &name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
        case Kind::Program: glDeleteProgram(name); break;
        }
    }
}

} // namespace Flint

/*
 * Builds a shader program in one pass: the constructor compiles both stages through Attach, fixes
 * the attribute locations, links, and lists the uniforms that are active after linking. A stage or
 * link that fails throws a CompileError with the driver's log, and mProgram, already built by
 * then, lets go of its name. A context must be current for construction and for Use.
 */
#include "engine/render/gl/GlProgram.h"

#include <GLES3/gl3.h>
#include <array>

namespace Flint {
namespace {

// A name's index is its location, in the order of VertexAttribute: "aUV" is at 2, as
// VertexAttribute::UV is.
constexpr std::array AttributeNames{"aPosition", "aNormal", "aUV", "aColor", "aExtra", "aBones", "aBoneBlend"};
constexpr GLsizei MaxText = 1024;

} // namespace

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource)
    : mProgram(GlObject::Kind::Program) {
    Attach(GL_VERTEX_SHADER, vertexSource);
    Attach(GL_FRAGMENT_SHADER, fragmentSource);
    // Bindings take effect only at the next link, so they must precede it.
    for (GLuint location = 0; location < AttributeNames.size(); ++location)
        glBindAttribLocation(mProgram.Name(), location, AttributeNames[location]);
    glLinkProgram(mProgram.Name());

    GLint linked = 0;
    glGetProgramiv(mProgram.Name(), GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[MaxText] = {};
        glGetProgramInfoLog(mProgram.Name(), MaxText, nullptr, log);
        throw CompileError(log);
    }
    ListUniforms();
}

void GlProgram::Attach(unsigned stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(mProgram.Name(), shader);
    glDeleteShader(shader); // It lasts as long as the program holds it.

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return;
    char log[MaxText] = {};
    glGetShaderInfoLog(shader, MaxText, nullptr, log);
    throw CompileError(log);
}

void GlProgram::ListUniforms() {
    GLint count = 0;
    glGetProgramiv(mProgram.Name(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        char text[MaxText] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(mProgram.Name(), index, MaxText, nullptr, &size, &type, text);
        const std::string_view name = text;
        // The driver reports an array as "uItems[0]"; it is listed as "uItems", but located by the
        // full text.
        mUniforms.push_back({name.substr(0, name.find('[')), glGetUniformLocation(mProgram.Name(), text), type});
    }
}

void GlProgram::Use() const {
    glUseProgram(mProgram.Name());
}

} // namespace Flint

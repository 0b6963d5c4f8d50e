#pragma once

#include "engine/render/PropertyId.h"
#include "engine/render/gl/GlObject.h"

#include <stdexcept>
#include <vector>

namespace Flint {

/// Where each array of a mesh arrives in a shader, under the name "a" + its own.
enum class VertexAttribute : unsigned { Position, Normal, UV, Color, Extra, Bones, BoneBlend };

/// A vertex and a fragment shader, compiled and linked, with the list of the properties they read.
class GlProgram {
public:
    struct Uniform {
        PropertyId Id;
        int Location;
        unsigned Type;
    };

    /// Holds the driver's words.
    struct CompileError : std::runtime_error {
        using runtime_error::runtime_error;
    };

    GlProgram(const std::string& vertexSource, const std::string& fragmentSource);

    void Use() const;
    const std::vector<Uniform>& Uniforms() const { return mUniforms; }

private:
    void Attach(unsigned stage, const std::string& source);
    void ListUniforms();

    GlObject mProgram;
    std::vector<Uniform> mUniforms;
};

} // namespace Flint
